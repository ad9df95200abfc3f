#include "graphics/character_canvas.h"

#include <algorithm>

namespace {

// The bit of the braille block for the dot in column x (0 or 1) and row y (0 to 3) of a cell:
// dots 1 to 3 and 7 down the left, 4 to 6 and 8 down the right.
constexpr std::uint8_t braille_bit[character_canvas::dots_down][character_canvas::dots_across] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

// U+2800 + dots in UTF-8: E2, A0 + the top two bits, 80 + the lower six.
void append_braille(std::string& line, std::uint8_t dots) {
  line += static_cast<char>(0xE2);
  line += static_cast<char>(0xA0 + (dots >> 6));
  line += static_cast<char>(0x80 + (dots & 0x3F));
}

}  // namespace

bool character_canvas::shows_blank(const cell& c) {
  return c.text == ' ' || (c.text == 0 && c.dots == 0);
}

char ascii_for_dots(std::uint8_t dots) {
  int count = 0, sum_x = 0, sum_y = 0, sum_xy = 0;
  bool in_column[character_canvas::dots_across] = {};
  bool in_row[character_canvas::dots_down] = {};
  for (int y = 0; y < character_canvas::dots_down; ++y) {
    for (int x = 0; x < character_canvas::dots_across; ++x) {
      if ((dots & braille_bit[y][x]) == 0) continue;
      ++count;
      sum_x += x;
      sum_y += y;
      sum_xy += x * y;
      in_column[x] = in_row[y] = true;
    }
  }
  if (count < 2) return '.';
  const int rows = static_cast<int>(std::count(std::begin(in_row), std::end(in_row), true));
  if (rows == 1) return '-';
  if (!in_column[0] || !in_column[1]) return '|';
  // The sign of the covariance of x and y: y grows downwards, so a positive one falls to the
  // right.
  const int covariance = count * sum_xy - sum_x * sum_y;
  if (covariance > 0) return '\\';
  if (covariance < 0) return '/';
  return rows >= 3 ? '|' : '.';
}

character_canvas::character_canvas(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(columns_) * rows_) {}

void character_canvas::plot_dot(int x, int y) {
  if (x < 0 || y < 0 || x >= dot_columns() || y >= dot_rows()) return;
  at(x / dots_across, y / dots_down).dots |= braille_bit[y % dots_down][x % dots_across];
}

void character_canvas::write_text(int column, int row, std::string_view text) {
  if (row < 0 || row >= rows_) return;
  for (char c : text) {
    if (column >= columns_) return;
    if (column >= 0) at(column, row).text = c >= ' ' && c <= '~' ? c : '?';
    ++column;
  }
}

void character_canvas::append_cell(std::string& line, const cell& c, bool utf8) const {
  if (c.text != 0) {
    line += c.text;
  } else if (c.dots == 0) {
    line += ' ';
  } else if (utf8) {
    append_braille(line, c.dots);
  } else {
    line += ascii_for_dots(c.dots);
  }
}

std::string character_canvas::render(bool utf8) const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    int used = columns_;
    while (used > 0 && shows_blank(at(used - 1, row))) --used;
    for (int column = 0; column < used; ++column) append_cell(text, at(column, row), utf8);
    text += "\r\n";
  }
  return text;
}
