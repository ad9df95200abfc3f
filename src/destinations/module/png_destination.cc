#include "destinations/module/png_destination.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "destinations/files/picture_file.h"

namespace {

// Writes `picture` as an 8-bit RGB image; false when libpng reports a failure.
bool write_png(std::FILE* file, const screen& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      rgb colour = palette_colour(picture.at(x, y));
      row[x * 3] = colour.red;
      row[x * 3 + 1] = colour.green;
      row[x * 3 + 2] = colour.blue;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

class png_destination : public picture_destination {
 public:
  png_destination(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  ~png_destination() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

  driver_number number() const override { return driver_number::png; }

  // The image is written as soon as the drawing is complete, so it can be looked at while
  // the program waits for Enter.
  void drawing_finished(const finished_frame& frame) override {
    const screen& picture = frame.picture;
    written_ = close_picture_file(file_, path_, "image", write_png(file_, picture));
  }

  bool takes_frames() const override { return written_; }
  std::string destination() const override { return path_; }

  // A frame cut off inside its drawing leaves the old file as it was.
  void abandon() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

 private:
  std::FILE* file_;
  std::string path_;
  bool written_ = true;
};

}  // namespace

std::unique_ptr<picture_destination> open_png_destination(const std::string& path) {
  std::FILE* file = create_picture_file(path, "image");
  if (file == nullptr) return nullptr;
  return std::make_unique<png_destination>(file, path);
}
