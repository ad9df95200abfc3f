#include "destinations/files/text_file_destination.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "destinations/files/caption_rows.h"
#include "destinations/files/environment_cells.h"
#include "destinations/files/picture_file.h"
#include "graphics/character_drawing.h"
#include "graphics/character_set.h"
#include "graphics/graphics.h"

namespace {

constexpr int default_columns = 80, default_rows = 24;

class text_file_destination : public picture_destination {
 public:
  text_file_destination(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
    int columns = 0, rows = 0;
    if (cells_from_environment("COLUMNS", columns) && cells_from_environment("LINES", rows)) {
      columns_ = columns;
      rows_ = rows;
    }
  }
  ~text_file_destination() override {
    if (file_ != nullptr) discard_picture_file(file_);
  }

  driver_number number() const override { return driver_number::text_file; }
  bool records_operations() const override { return true; }
  // The tree tells the levels of the values apart, also where they share a pixel row.
  bool wants_tree() const override { return true; }
  bool shows_drawing() const override { return false; }
  void record(const drawing_operation& operation) override { drawing_.record(operation); }

  // The picture is written as soon as the drawing is complete, so it can be looked at while
  // the program waits for Enter.
  // A frame without a pause (a step of the run) gives its last rows to its caption, which says
  // what the step did; a paint's picture keeps every row.
  void drawing_finished(const finished_frame& frame) override {
    drawing_.take_levels(frame.tree);
    std::vector<std::string> caption;
    if (!drawing_pauses()) {
      caption = caption_rows(frame.caption, columns_, static_cast<std::size_t>(rows_ / 3));
    }
    std::string text =
        drawing_.draw(columns_, rows_ - static_cast<int>(caption.size())).render(utf8_);
    for (const std::string& row : caption) text += row + "\r\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    written_ = close_picture_file(file_, path_, "text", written);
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
  character_drawing drawing_;
  const bool utf8_ = character_set_is_utf8();
  int columns_ = default_columns, rows_ = default_rows;
  bool written_ = true;
};

}  // namespace

std::unique_ptr<picture_destination> open_text_file_destination(const std::string& path) {
  std::FILE* file = create_picture_file(path, "text");
  if (file == nullptr) return nullptr;
  return std::make_unique<text_file_destination>(file, path);
}
