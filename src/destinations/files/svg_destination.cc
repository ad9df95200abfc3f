#include "destinations/files/svg_destination.h"

#include <cstdio>

#include "destinations/files/picture_file.h"
#include "destinations/files/svg_elements.h"

namespace {

class svg_destination : public picture_destination {
 public:
  svg_destination(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  ~svg_destination() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

  driver_number number() const override { return driver_number::svg; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    if (file_ == nullptr) return;
    std::string text;
    picture_.record(operation, text);
    write(text);
  }

  // The picture is complete as soon as the drawing is, so it can be looked at while the
  // program waits for Enter.
  void drawing_finished(const finished_frame&) override {
    std::string text;
    picture_.finish(text);
    write(text);
    written_ = close_picture_file(file_, path_, "image", true);
  }

  bool takes_frames() const override { return written_; }
  std::string destination() const override { return path_; }

  // A frame cut off inside its drawing leaves the old file as it was.
  void abandon() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

 private:
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }

  std::FILE* file_;
  std::string path_;
  bool written_ = true;
  svg_picture_builder picture_;
};

}  // namespace

std::unique_ptr<picture_destination> open_svg_destination(const std::string& path) {
  std::FILE* file = create_picture_file(path, "image");
  if (file == nullptr) return nullptr;
  return std::make_unique<svg_destination>(file, path);
}
