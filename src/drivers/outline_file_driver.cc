/*
 * Writes the tree as a text outline to a file opened before the driver exists. The constructor
 * settles character set and width, drawing_finished writes the lines and closes the file, and the
 * destructor closes it only if no drawing was finished. Since the close clears file_,
 * drawing_finished must run at most once.
 */
#include "drivers/outline_file_driver.h"

#include <cstdio>

#include "drivers/environment_cells.h"
#include "drivers/picture_file.h"
#include "drivers/tree_outline.h"
#include "graphics/character_set.h"

namespace {

constexpr int default_width = 80;

class outline_file_driver : public graphics_driver {
 public:
  outline_file_driver(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
    style_.utf8 = character_set_is_utf8();
    style_.width = default_width;
    cells_from_environment("COLUMNS", style_.width);
  }
  ~outline_file_driver() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  driver_number number() const override { return driver_number::text_file; }
  bool wants_tree() const override { return true; }

  // The outline is written as soon as the drawing is complete, so it can be read while the
  // program waits for Enter.
  void drawing_finished(const finished_frame& frame) override {
    bool written = true;
    for (const std::string& line : outline_lines(frame.tree, style_)) {
      // The writes come before written in the chain, so one failed line does not stop later ones
      // from being tried, yet the failure stays recorded.
      written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                std::fwrite("\r\n", 1, 2, file_) == 2 && written;
    }
    close_picture_file(file_, path_, "outline", written);
  }

  std::string destination() const override { return path_; }

 private:
  std::FILE* file_;
  std::string path_;
  outline_style style_;
};

}  // namespace

std::unique_ptr<graphics_driver> open_outline_file_driver(const std::string& path) {
  std::FILE* file = create_picture_file(path, "outline");
  if (file == nullptr) return nullptr;
  return std::make_unique<outline_file_driver>(file, path);
}
