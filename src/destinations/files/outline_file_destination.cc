#include "destinations/files/outline_file_destination.h"

#include <string>

#include "destinations/files/environment_cells.h"
#include "destinations/files/tree_file_destination.h"
#include "destinations/files/tree_outline.h"
#include "graphics/character_set.h"

namespace {

constexpr int default_width = 80;

// The outline of `tree`, one line per node and CR LF after each, in the locale's characters and
// folded at COLUMNS (else 80), which do not change during a run.
std::string outline_text(const drawn_tree& tree) {
  outline_style style;
  style.utf8 = character_set_is_utf8();
  style.width = default_width;
  cells_from_environment("COLUMNS", style.width);
  std::string text;
  for (const std::string& line : outline_lines(tree, style)) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::unique_ptr<picture_destination> open_outline_file_destination(const std::string& path) {
  return open_tree_file_destination(path, "outline", driver_number::text_file, outline_text);
}
