/*
 * Writes the drawing to an SVG file as it is made: the constructor writes the head, each recorded
 * operation that draws adds one element, and finishing adds the end tags and closes the file. From
 * then on file_ is null, which makes record ignore further operations and leaves the destructor
 * nothing to close.
 */
#include "drivers/svg_driver.h"

#include <cstdio>

#include "drivers/picture_file.h"
#include "drivers/svg_elements.h"

namespace {

constexpr std::int16_t svg_driver_number = 6;

class svg_driver : public graphics_driver {
 public:
  svg_driver(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
    write(svg_declaration);
    write(svg_picture_open);
  }
  ~svg_driver() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  std::int16_t number() const override { return svg_driver_number; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    if (file_ == nullptr) return;
    if (const std::optional<svg_element> element = svg_element_for(operation)) {
      write(svg_markup(*element));
    }
  }

  // The picture is complete as soon as the drawing is, so it can be looked at while the
  // program waits for Enter.
  void drawing_finished(const finished_frame&) override {
    write(svg_picture_close);
    // Passes true because write() ignores what fwrite returns; a failed write still sets the
    // stream's error flag, which close_picture_file tests.
    close_picture_file(file_, path_, "image", true);
  }

  std::string destination() const override { return path_; }

 private:
  void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), file_); }

  std::FILE* file_;
  std::string path_;
};

}  // namespace

std::unique_ptr<graphics_driver> open_svg_driver(const std::string& path) {
  std::FILE* file = create_picture_file(path, "image");
  if (file == nullptr) return nullptr;
  return std::make_unique<svg_driver>(file, path);
}
