// Where the texts of a drawing go in the character picture, so that every value it shows
// reads whole: a text is never cut by the border or another text, two texts on a row keep a
// blank between them, and texts of different levels of the tree never share a row. A text
// that cannot be shown so is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A text to be placed: the cell its top-left point falls in, its length in cells and its
// level, a number that grows downwards (the node's level in the tree, or the pixel row of its
// top-left point where the levels are not known). Texts of one level stand on one row.
struct label_request {
  int column;
  int row;
  int length;
  std::int64_t level;
};

// Where a text shows; `shown` false for one left out.
struct label_place {
  bool shown = false;
  int column = 0;
  int row = 0;
};

// The places of `requests` (same order) on a canvas of `columns` by `rows` cells. Each level
// gets a row of its own (the row of its first text): that row when it is free, else the next
// free one (or one above, where too few rows are left below), as long as the canvas has rows
// enough for all levels; when it has not, a level whose row (or the row below it) is taken by
// a level above leaves its texts out, so the upper levels show. On a row, a text stays in its
// cell, moved left only as far as the right border needs (it still covers its cell); of texts
// that would touch or overlap, as many as possible show.
std::vector<label_place> place_labels(const std::vector<label_request>& requests, int columns,
                                      int rows);
