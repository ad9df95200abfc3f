#include "destinations/files/tikz_destination.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "destinations/files/tree_file_destination.h"
#include "runtime/number_text.h"

namespace {

// The widest picture: the text block of a default `article` page (10 pt, 345 pt wide) less
// a paragraph's indentation; and the highest, most of its 550 pt, with room for a heading.
constexpr double most_width_cm = 11.5, most_height_cm = 18.0;

// The sizes that the circles are worked out from, in em of the nodes' font (the height of a
// value with its depth and the room round it), the room between two circles of a level and
// between two levels, and the line width.
constexpr double value_height_em = 0.75, inner_sep_em = 0.15;
constexpr double node_gap_em = 0.5, level_gap_em = 1.2;
constexpr double line_cm = 0.4 / 72.27 * 2.54;

// The nodes' font sizes tried, largest first, with their size in a 10 pt document: the
// largest with which the tree fits the widest picture is taken. Beyond \scriptsize the values
// get small, and the file says how to give the picture a wider page.
// The widths of a digit and of the minus sign of math differ by size (a smaller size of the
// document's fonts is drawn wider for its size): in em of that size.
struct font_size {
  const char* command;  // empty: the document's own size
  double points;
  double digit_em, minus_em;
};
constexpr font_size font_sizes[] = {{"", 10, 0.5, 0.778},
                                    {"\\small", 9, 0.514, 0.8},
                                    {"\\footnotesize", 8, 0.531, 0.826},
                                    {"\\scriptsize", 7, 0.569, 0.893},
                                    {"\\tiny", 5, 0.681, 1.084}};
constexpr std::size_t smallest_readable = 3;  // \scriptsize

double em_cm(const font_size& size) {
  return size.points / 72.27 * 2.54;
}

// The file's head: what it is, how to restyle it, and the styles with their hooks.
constexpr char head[] =
    "% A binary search tree drawn by bstbench, for \\input into a LaTeX document with\r\n"
    "% \\usepackage{tikz}. Restyle it from the document before the \\input, for example\r\n"
    "%   \\tikzset{every tree node/.style={fill=yellow!20}, every tree edge/.style={thick}}\r\n";
constexpr char picture_start[] =
    "\\begin{tikzpicture}[\r\n"
    "  tree node/.style={circle, draw=black, text=black, inner sep=0pt,";
constexpr char styles_tail[] =
    "cm, every tree node/.try},\r\n"
    "  tree edge/.style={draw=black, every tree edge/.try}]\r\n";
// The % keeps the line end from becoming a space after the picture in the document.
constexpr char tail[] = "\\end{tikzpicture}%\r\n";

// The diameter, in em of `size`, of a circle that holds the widest value of `tree`, so that
// every node is a circle of the same size.
double circle_em(const drawn_tree& tree, const font_size& size) {
  double widest = 0.0;
  for (const drawn_node& n : tree.nodes) {
    const int magnitude = std::abs(static_cast<int>(n.value));
    int digits = 1;
    for (int rest = magnitude / 10; rest > 0; rest /= 10) ++digits;
    widest = std::max(widest, digits * size.digit_em + (n.value < 0 ? size.minus_em : 0.0));
  }
  const double diameter = std::hypot(widest, value_height_em) + 2 * inner_sep_em;
  return std::ceil(diameter * 100.0) / 100.0;  // to a hundredth of an em
}

// Where the tidy layout's nodes go on the page: x from the leftmost node, y upwards from the
// lowest level, in centimetres.
struct page_mapping {
  std::size_t font = 0;  // in font_sizes
  double unit_cm = 0;    // one unit of the tidy layout across
  double level_cm = 0;   // one level down
  double margin_cm = 0;  // room for half a circle round the outermost centres
  std::uint32_t lowest_level = 0;
  double width_cm = 0, height_cm = 0;  // the whole picture's
  double circle_em = 0;                // the circles' diameter
};

page_mapping mapping_at(const drawn_tree& tree, std::size_t font) {
  page_mapping m;
  m.font = font;
  const double circle = circle_em(tree, font_sizes[font]);
  m.circle_em = circle;
  const double em = em_cm(font_sizes[font]);
  m.unit_cm = (circle + node_gap_em) * em;
  m.level_cm = (circle + level_gap_em) * em;
  m.margin_cm = circle * em / 2 + line_cm;
  double units = 0;
  for (const drawn_node& n : tree.nodes) {
    units = std::max(units, n.tidy_x);
    m.lowest_level = std::max(m.lowest_level, n.level);
  }
  m.width_cm = 2 * m.margin_cm + units * m.unit_cm;
  m.height_cm = 2 * m.margin_cm + static_cast<double>(m.lowest_level) * m.level_cm;
  return m;
}

// The largest font with which the tree fits the widest and highest picture; in the smallest,
// a tree still too wide or too high stands closer together than its circles need.
page_mapping mapping_for(const drawn_tree& tree) {
  const std::size_t fonts = sizeof font_sizes / sizeof font_sizes[0];
  page_mapping m;
  for (std::size_t font = 0; font < fonts; ++font) {
    m = mapping_at(tree, font);
    if (m.width_cm <= most_width_cm && m.height_cm <= most_height_cm) return m;
  }
  if (m.width_cm > most_width_cm) {
    m.unit_cm *= (most_width_cm - 2 * m.margin_cm) / (m.width_cm - 2 * m.margin_cm);
    m.width_cm = most_width_cm;
  }
  if (m.height_cm > most_height_cm) {
    m.level_cm *= (most_height_cm - 2 * m.margin_cm) / (m.height_cm - 2 * m.margin_cm);
    m.height_cm = most_height_cm;
  }
  return m;
}

// `v` with `decimals` decimals, whatever the locale.
void append_fixed(std::string& out, double v, int decimals) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
  out.append(digits, end.ptr);
}

// A node's index in its name.
void append_index(std::string& out, std::uint32_t index) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, index);
  out.append(digits, end.ptr);
}

// Centimetres to a hundredth of a millimetre.
void append_cm(std::string& out, double v) {
  append_fixed(out, v, 3);
}

// One line per node, named n0, n1, ... in pre-order, then one line per link.
void append_tree(std::string& out, const drawn_tree& tree, const page_mapping& m) {
  for (std::uint32_t i = 0; i < tree.nodes.size(); ++i) {
    const drawn_node& n = tree.nodes[i];
    out += "\\node[tree node] (n";
    append_index(out, i);
    out += ") at (";
    append_cm(out, m.margin_cm + n.tidy_x * m.unit_cm);
    out += ',';
    append_cm(out, m.margin_cm + double(m.lowest_level - n.level) * m.level_cm);
    out += ") {$";
    append_decimal(out, n.value);
    out += "$};\r\n";
  }
  for (std::uint32_t i = 1; i < tree.nodes.size(); ++i) {
    out += "\\path[tree edge] (n";
    append_index(out, tree.nodes[i].parent);
    out += ") -- (n";
    append_index(out, i);
    out += ");\r\n";
  }
}

// Says, for a tree that fits only in a font smaller than \\scriptsize, how wide it would be in
// that size and how to give it a page that wide.
void append_wider_page_note(std::string& out, const drawn_tree& tree) {
  const page_mapping readable = mapping_at(tree, smallest_readable);
  out += "% In \\scriptsize this tree is ";
  append_fixed(out, readable.width_cm, 1);
  out +=
      " cm wide, more than the 11.5 cm of the text block, so its values are\r\n"
      "% smaller. For a wider page put \\usepackage[landscape,margin=1cm]{geometry} in the\r\n"
      "% preamble (27 cm on A4), and write the tree with BSTBENCH_LAYOUT=tidy into svg: or png:\r\n"
      "% for a picture of any width.\r\n";
}

}  // namespace

std::string tikz_picture(const drawn_tree& tree) {
  const page_mapping mapping = mapping_for(tree);
  std::string out = head;
  if (mapping.font > smallest_readable) append_wider_page_note(out, tree);
  out += picture_start;
  out += "\r\n    ";
  if (*font_sizes[mapping.font].command != '\0') {
    out += "font=";
    out += font_sizes[mapping.font].command;
    out += ", ";
  }
  // In centimetres: a length in em in the style would be taken in the document's font, not
  // in the nodes' own.
  out += "minimum size=";
  append_cm(out, mapping.circle_em * em_cm(font_sizes[mapping.font]));
  out += styles_tail;
  out.reserve(out.size() + tree.nodes.size() * 80);
  append_tree(out, tree, mapping);
  out += tail;
  return out;
}

std::unique_ptr<picture_destination> open_tikz_destination(const std::string& path) {
  return open_tree_file_destination(path, "picture", driver_number::tikz, tikz_picture);
}
