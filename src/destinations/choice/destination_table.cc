#include "destinations/choice/destination_table.h"

#include "destinations/choice/module_loader.h"
#include "destinations/choice/screen_openers.h"
#include "destinations/files/dot_destination.h"
#include "destinations/files/html_destination.h"
#include "destinations/files/log_destination.h"
#include "destinations/files/outline_file_destination.h"
#include "destinations/files/svg_destination.h"
#include "destinations/files/text_file_destination.h"
#include "destinations/files/tikz_destination.h"

namespace {

// A row's opener for a destination that takes no file name.
template <std::unique_ptr<picture_destination> (*open)()>
std::unique_ptr<picture_destination> without_path(const std::string& /*path*/) {
  return open();
}

// "none": graphics does not start, and that needs no note.
std::unique_ptr<picture_destination> open_nothing() {
  return nullptr;
}

using enum destination_kind;
using enum path_use;

// In the order the help lists them: the words that choose, the screens, then the files.
constexpr destination_row rows[] = {
    // A window when a display is named and the window opens, else the terminal when standard
    // output is one, else none.
    {"auto", choice, none, &without_path<open_automatically>},
    {"none", choice, none, &without_path<open_nothing>},
    // A window on the display.
    {"window", screen, none, &without_path<load_window_destination>},
    // The terminal's alternate screen: an image where the terminal shows one, else the
    // character picture.
    {"terminal", screen, none, &without_path<open_in_terminal>},
    // The character picture on the terminal's alternate screen.
    {"text", screen, none, &without_path<open_character_picture>},
    // The outline of the tree on the terminal's alternate screen, scrolled with the cursor
    // keys during the pause.
    {"outline", screen, none, &without_path<open_outline_on_screen>},
    // Every operation as one line of the file, every paint of the run after the last.
    {"log", file, whole, &open_log_destination},
    // The finished screen as a PNG image.
    {"png", file, numbered, &load_png_destination},
    // The drawing as an SVG picture.
    {"svg", file, numbered, &open_svg_destination},
    // The character picture in a text file, the caption in its last rows.
    {"text", file, numbered, &open_text_file_destination},
    // Every frame of the run in one animated GIF.
    {"gif", file, whole, &load_gif_destination},
    // Every frame of the run in one page that replays them with their captions.
    {"html", file, whole, &open_html_destination},
    // The outline of the tree in a text file.
    {"outline", file, numbered, &open_outline_file_destination},
    // The tree as a TikZ picture for a LaTeX document.
    {"tikz", file, numbered, &open_tikz_destination},
    // The tree as a Graphviz graph.
    {"dot", file, numbered, &open_dot_destination},
};

// The help's lines fit an 80-column terminal.
constexpr std::size_t help_width = 80;
constexpr std::string_view help_indent = "  ";

// A row as the help writes it: "window", "png:PATH".
std::string help_entry(const destination_row& row) {
  std::string entry(row.name);
  if (row.path != none) entry += ":PATH";
  return entry;
}

}  // namespace

std::span<const destination_row> destination_rows() {
  return rows;
}

const destination_row* find_destination_row(std::string_view entry) {
  if (entry.empty()) entry = "auto";
  const std::size_t colon = entry.find(':');
  const std::string_view name = entry.substr(0, colon);
  const bool has_path = colon != std::string_view::npos;
  for (const destination_row& row : rows) {
    if (row.name == name && (row.path != none) == has_path) return &row;
  }
  return nullptr;
}

std::string_view destination_path(std::string_view entry) {
  const std::size_t colon = entry.find(':');
  return colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);
}

std::vector<std::string> destination_help_lines() {
  std::vector<std::string> lines;
  std::string line;
  for (const destination_row& row : rows) {
    const std::string entry = help_entry(row);
    if (!line.empty() && line.size() + 1 + entry.size() > help_width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += line.empty() ? std::string(help_indent) : "|";
    line += entry;
  }
  lines.push_back(std::move(line));
  return lines;
}
