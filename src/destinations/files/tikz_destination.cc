#include "destinations/files/tikz_destination.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "destinations/files/tree_file_destination.h"
#include "runtime/number_text.h"

namespace {

// The largest picture: the width of a page's text block, and two thirds of it high, the
// proportions of the drawing's own area.
constexpr double most_width_cm = 15.0, most_height_cm = 10.0;
// The drawing's area is 600 by 400 pixels: at most this many centimetres per pixel, so that a
// small tree is not blown up beyond the size of the whole area.
constexpr double most_cm_per_pixel = most_width_cm / 600.0;

// The sizes that the circles are worked out from, in em of the document's font (the widths of
// a digit and of the minus sign in math, and the height of a value with its depth), and the
// em and the line width that the picture's size is reckoned with.
constexpr double digit_em = 0.5, minus_em = 0.78, value_height_em = 0.75, inner_sep_em = 0.15;
constexpr double em_cm = 10.0 / 72.27 * 2.54;  // a 10 pt font
constexpr double line_cm = 0.4 / 72.27 * 2.54;

// The file's head: what it is, how to restyle it, and the styles with their hooks.
constexpr char head[] =
    "% A binary search tree drawn by bstbench, for \\input into a LaTeX document with\r\n"
    "% \\usepackage{tikz}. Restyle it from the document before the \\input, for example\r\n"
    "%   \\tikzset{every tree node/.style={fill=yellow!20}, every tree edge/.style={thick}}\r\n"
    "\\begin{tikzpicture}[\r\n"
    "  tree node/.style={circle, draw=black, text=black, inner sep=0pt,\r\n"
    "    minimum size=";
constexpr char styles_tail[] =
    "em, every tree node/.try},\r\n"
    "  tree edge/.style={draw=black, every tree edge/.try}]\r\n";
// The % keeps the line end from becoming a space after the picture in the document.
constexpr char tail[] = "\\end{tikzpicture}%\r\n";

// The diameter, in em, of a circle that holds the widest value of `tree`, so that every node
// is a circle of the same size.
double circle_em(const drawn_tree& tree) {
  double widest = 0.0;
  for (const drawn_node& n : tree.nodes) {
    const int magnitude = std::abs(static_cast<int>(n.value));
    int digits = 1;
    for (int rest = magnitude / 10; rest > 0; rest /= 10) ++digits;
    widest = std::max(widest, digits * digit_em + (n.value < 0 ? minus_em : 0.0));
  }
  const double diameter = std::hypot(widest, value_height_em) + 2 * inner_sep_em;
  return std::ceil(diameter * 10.0) / 10.0;  // to a tenth of an em
}

// Where the drawing's centres go on the page: x and y in centimetres from the smallest centre,
// y upwards, by one scale for both.
struct page_mapping {
  std::int64_t left, bottom;  // the smallest x and the largest y of the centres, in pixels
  double cm_per_pixel;
  double margin_cm;  // room for half a circle round the outermost centres
};

// The mapping that fits the centres of `tree`, with room for circles `circle_cm` across round
// them, into the largest picture, at no more than the area's own scale.
page_mapping mapping_for(const drawn_tree& tree, double circle_cm) {
  page_mapping m{0, 0, most_cm_per_pixel, circle_cm / 2 + line_cm};
  if (tree.nodes.empty()) return m;
  std::int64_t right = tree.nodes.front().centre_x, top = tree.nodes.front().centre_y;
  m.left = right;
  m.bottom = top;
  for (const drawn_node& n : tree.nodes) {
    m.left = std::min(m.left, n.centre_x);
    right = std::max(right, n.centre_x);
    m.bottom = std::max(m.bottom, n.centre_y);
    top = std::min(top, n.centre_y);
  }
  const double room_x = std::max(most_width_cm - 2 * m.margin_cm, 0.0);
  const double room_y = std::max(most_height_cm - 2 * m.margin_cm, 0.0);
  if (right > m.left) m.cm_per_pixel = std::min(m.cm_per_pixel, room_x / double(right - m.left));
  if (m.bottom > top) m.cm_per_pixel = std::min(m.cm_per_pixel, room_y / double(m.bottom - top));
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
    append_cm(out, m.margin_cm + double(n.centre_x - m.left) * m.cm_per_pixel);
    out += ',';
    append_cm(out, m.margin_cm + double(m.bottom - n.centre_y) * m.cm_per_pixel);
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

}  // namespace

std::string tikz_picture(const drawn_tree& tree) {
  const double circle = circle_em(tree);
  std::string out = head;
  append_fixed(out, circle, 1);
  out += styles_tail;
  out.reserve(out.size() + tree.nodes.size() * 80);
  append_tree(out, tree, mapping_for(tree, circle * em_cm));
  out += tail;
  return out;
}

std::unique_ptr<picture_destination> open_tikz_destination(const std::string& path) {
  return open_tree_file_destination(path, "picture", driver_number::tikz, tikz_picture);
}
