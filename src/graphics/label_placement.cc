#include "graphics/label_placement.h"

#include <algorithm>
#include <map>

namespace {

// One level of the tree: its texts and the row they get.
struct level_rows {
  std::vector<std::size_t> members;
  int wanted_row = 0;
  int row = -1;  // -1: its texts are left out
};

// Rows for levels sorted from the top, when there are no more levels than rows: each level
// moves down past the one above it, and up again where too few rows are left below.
void spread_levels(std::vector<level_rows*>& levels, int rows) {
  int next_free = 0;
  for (level_rows* level : levels) {
    level->row = std::max(level->wanted_row, next_free);
    next_free = level->row + 1;
  }
  int below = rows;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    (*it)->row = std::min((*it)->row, below - 1);
    below = (*it)->row;
  }
}

// Rows for levels sorted from the top, when there are more levels than rows: a level takes
// its own row, or the row below it, when no level above took it; else it is left out.
void choose_levels(std::vector<level_rows*>& levels, int rows) {
  int next_free = 0;
  for (level_rows* level : levels) {
    const int row = std::max(level->wanted_row, next_free);
    if (row > level->wanted_row + 1 || row >= rows) continue;
    level->row = row;
    next_free = row + 1;
  }
}

// The texts of one row: each at its column, moved left from the right border; then, by
// earliest end, every text that leaves a blank after the one before it.
void place_row(const std::vector<label_request>& requests, const std::vector<std::size_t>& row,
               int row_number, int columns, std::vector<label_place>& places) {
  struct candidate {
    std::size_t index;
    int start, end;  // cells [start, end)
  };
  std::vector<candidate> candidates;
  for (std::size_t index : row) {
    const label_request& r = requests[index];
    if (r.column < 0 || r.column >= columns || r.length > columns || r.length < 1) continue;
    const int start = std::min(r.column, columns - r.length);
    candidates.push_back({index, start, start + r.length});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const candidate& a, const candidate& b) { return a.end < b.end; });
  int first_free = 0;
  for (const candidate& c : candidates) {
    if (c.start < first_free) continue;
    places[c.index] = {true, c.start, row_number};
    first_free = c.end + 1;
  }
}

}  // namespace

std::vector<label_place> place_labels(const std::vector<label_request>& requests, int columns,
                                      int rows) {
  std::vector<label_place> places(requests.size());
  std::map<std::int64_t, level_rows> by_level;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    level_rows& level = by_level[requests[i].level];
    if (level.members.empty()) level.wanted_row = requests[i].row;
    level.members.push_back(i);
  }
  std::vector<level_rows*> levels;
  for (auto& [number, level] : by_level) {
    if (level.wanted_row >= 0 && level.wanted_row < rows) levels.push_back(&level);
  }
  if (levels.size() <= static_cast<std::size_t>(rows)) {
    spread_levels(levels, rows);
  } else {
    choose_levels(levels, rows);
  }
  for (const level_rows* level : levels) {
    if (level->row >= 0) place_row(requests, level->members, level->row, columns, places);
  }
  return places;
}
