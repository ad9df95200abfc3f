#include "destinations/files/tree_outline.h"

#include <algorithm>
#include <cstdint>

#include "runtime/number_text.h"

namespace {

// The pieces of a line in one character set.
struct outline_pieces {
  const char* bar;         // the indentation under an ancestor with a later sibling
  const char* blank;       // the indentation under a last child
  const char* branch;      // the connector of a child with a later sibling
  const char* last_child;  // the connector of the last child
};

constexpr outline_pieces box_drawing = {"\u2502  ", "   ", "\u251c\u2500 ", "\u2514\u2500 "};
constexpr outline_pieces ascii = {"|  ", "   ", "|- ", "`- "};

// The cells a line needs besides its indentation: the fold mark ("+65534 ", 7), the connector
// (3), the side and a blank (2) and the longest value, -32768 (6).
constexpr int cells_beside_indentation = 7 + 3 + 2 + 6;

// For each node, whether a sibling comes after it: true for a left child whose parent also
// has a right child.
std::vector<bool> later_sibling_follows(const drawn_tree& tree) {
  std::vector<bool> has_right(tree.nodes.size(), false);
  for (const drawn_node& n : tree.nodes) {
    if (n.side == child_side::right) has_right[n.parent] = true;
  }
  std::vector<bool> follows(tree.nodes.size(), false);
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const drawn_node& n = tree.nodes[i];
    follows[i] = n.side == child_side::left && has_right[n.parent];
  }
  return follows;
}

}  // namespace

int fold_levels(int width) {
  return std::max(1, (width - cells_beside_indentation) / 3 + 1);
}

std::vector<std::string> outline_lines(const drawn_tree& tree, const outline_style& style) {
  if (tree.nodes.empty()) return {empty_outline};
  const outline_pieces& pieces = style.utf8 ? box_drawing : ascii;
  const std::uint32_t per_line = static_cast<std::uint32_t>(fold_levels(style.width));
  const std::vector<bool> follows = later_sibling_follows(tree);
  // continues[i]: the node last seen at level i (an ancestor of the nodes after it at deeper
  // levels) has a later sibling, so a bar runs down its column.
  std::vector<bool> continues;
  std::vector<std::string> lines;
  lines.reserve(tree.nodes.size());
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const drawn_node& n = tree.nodes[i];
    if (continues.size() <= n.level) continues.resize(n.level + 1);
    continues[n.level] = follows[i];
    std::string line;
    if (n.side != child_side::root) {
      // Levels 1 to level - 1 have indentation columns; whole folds are left out.
      const std::uint32_t columns = n.level - 1;
      const std::uint32_t first = columns - columns % per_line + 1;
      if (first > 1) {
        line += '+';
        append_decimal(line, first - 1);
        line += ' ';
      }
      for (std::uint32_t level = first; level < n.level; ++level) {
        line += continues[level] ? pieces.bar : pieces.blank;
      }
      line += follows[i] ? pieces.branch : pieces.last_child;
      line += n.side == child_side::left ? "L " : "R ";
    }
    append_decimal(line, n.value);
    lines.push_back(std::move(line));
  }
  return lines;
}
