/*
 * Places texts on a grid of character cells and checks where they land or that they are left out.
 * The table covers spacing within a row first, then levels that compete for rows.
 */
#include "graphics/label_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The places as text, one "row:column" or "-" (left out) per request.
std::string places_of(const std::vector<label_request>& requests, int columns, int rows) {
  std::string text;
  // Places are read in the order of the requests, so a text left out keeps its position as "-".
  for (const label_place& place : place_labels(requests, columns, rows)) {
    if (!text.empty()) text += ' ';
    text += place.shown ? std::to_string(place.row) + ":" + std::to_string(place.column) : "-";
  }
  return text;
}

struct placement_case {
  const char* what;
  std::vector<label_request> requests;  // column, row, length, level
  int columns, rows;
  const char* places;
};

// A blank must stay between neighbours: a text of length 3 at column 0 fills columns 0 to 2, so
// one at column 3 is dropped. At the right border 8 + 4 exceeds 10, so the text starts at 10 - 4 =
// 6.
TEST(LabelPlacement, EveryTextWholeAndApartOrLeftOut) {
  // In the last case level 30 would have to go from row 0 to row 2, more than one row down, and is
  // dropped, while level 50 keeps row 3.
  const std::vector<placement_case> cases = {
      {"apart on one row", {{0, 0, 2, 10}, {3, 0, 2, 10}}, 10, 2, "0:0 0:3"},
      {"touching: the one ending first shows", {{0, 0, 3, 10}, {3, 0, 1, 10}}, 10, 2, "0:0 -"},
      {"overlapping: as many as fit",
       {{0, 0, 5, 10}, {1, 0, 1, 10}, {3, 0, 1, 10}},
       10,
       2,
       "- 0:1 0:3"},
      {"moved left from the right border", {{8, 0, 4, 10}}, 10, 2, "0:6"},
      {"wider than the canvas", {{0, 0, 11, 10}}, 10, 2, "-"},
      {"off the canvas", {{-1, 0, 1, 10}, {10, 0, 1, 10}, {0, 5, 1, 20}}, 10, 2, "- - -"},
      {"two levels on one row: the lower moves down",
       {{0, 0, 1, 10}, {5, 0, 1, 20}},
       10,
       2,
       "0:0 1:5"},
      {"down past the level above",
       {{0, 0, 1, 10}, {5, 1, 1, 20}, {8, 1, 1, 30}},
       10,
       3,
       "0:0 1:5 2:8"},
      {"up where too few rows are left below",
       {{0, 0, 1, 10}, {5, 2, 1, 20}, {8, 2, 1, 30}},
       10,
       3,
       "0:0 1:5 2:8"},
      {"more levels than rows: a level may take the row below its own",
       {{0, 0, 1, 10}, {2, 0, 1, 20}, {4, 1, 1, 30}},
       10,
       2,
       "0:0 1:2 -"},
      {"more levels than rows: the upper ones show",
       {{0, 0, 1, 10}, {2, 0, 1, 20}, {4, 0, 1, 30}, {6, 0, 1, 40}, {8, 3, 1, 50}},
       10,
       4,
       "0:0 1:2 - - 3:8"},
  };
  for (const placement_case& c : cases) {
    EXPECT_EQ(places_of(c.requests, c.columns, c.rows), c.places) << c.what;
  }
}

}  // namespace
