// A picture made of character cells: each cell holds 2 by 4 dots, shown as one Unicode
// braille character, or a character of text, which wins over the dots. Where the terminal's
// character set is not UTF-8 the dots are shown as ASCII strokes instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class character_canvas {
 public:
  static constexpr int dots_across = 2;  // dots per cell, left to right
  static constexpr int dots_down = 4;    // dots per cell, top to bottom

  // A canvas of `columns` by `rows` cells (at least 1 each), every cell blank.
  character_canvas(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The canvas in dots.
  int dot_columns() const { return columns_ * dots_across; }
  int dot_rows() const { return rows_ * dots_down; }

  // Sets the dot at (x, y), counted in dots from the top-left corner; dots off the canvas are
  // clipped.
  void plot_dot(int x, int y);
  // Writes `text` left to right from the cell (column, row); what falls off the canvas is
  // clipped. Characters other than printable ASCII show as '?'.
  void write_text(int column, int row, std::string_view text);

  // The canvas as lines of text, each ended by CR LF and without trailing blanks: braille for
  // the dots when `utf8`, else ASCII.
  std::string render(bool utf8) const;

 private:
  struct cell {
    std::uint8_t dots = 0;  // one bit per dot, in the order of the braille block
    char text = 0;          // 0: no text in the cell
  };

  cell& at(int column, int row) {
    return cells_[static_cast<std::size_t>(row) * columns_ + column];
  }
  const cell& at(int column, int row) const {
    return cells_[static_cast<std::size_t>(row) * columns_ + column];
  }
  static bool shows_blank(const cell& c);
  void append_cell(std::string& line, const cell& c, bool utf8) const;

  int columns_, rows_;
  std::vector<cell> cells_;
};

// The ASCII stroke that stands for the dots `dots` of one cell (bits as in the braille block):
// '-' for a row of dots, '|' for a column, '/' and '\' for slants, '.' otherwise.
char ascii_for_dots(std::uint8_t dots);
