#include "destinations/files/tree_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tree as drawn_tree holds it, from (value, level, side, parent) in pre-order.
drawn_tree tree_of(const std::vector<drawn_node>& nodes) {
  return drawn_tree{nodes};
}

constexpr child_side root = child_side::root, left = child_side::left, right = child_side::right;

// 50 30 70 20 40 35 45 60 65 80, added in this order (the README's tree).
const drawn_tree readme_tree = tree_of({
    {50, 0, root, 0, 0, 0, 0, 0},
    {30, 1, left, 0, 0, 0, 0, 0},
    {20, 2, left, 1, 0, 0, 0, 0},
    {40, 2, right, 1, 0, 0, 0, 0},
    {35, 3, left, 3, 0, 0, 0, 0},
    {45, 3, right, 3, 0, 0, 0, 0},
    {70, 1, right, 0, 0, 0, 0, 0},
    {60, 2, left, 6, 0, 0, 0, 0},
    {65, 3, right, 7, 0, 0, 0, 0},
    {80, 2, right, 6, 0, 0, 0, 0},
});

// A chain of `length` nodes, each the right child of the one before, values from -32768.
drawn_tree right_chain(std::uint32_t length) {
  drawn_tree chain;
  for (std::uint32_t i = 0; i < length; ++i) {
    chain.nodes.push_back({static_cast<std::int16_t>(-32768 + static_cast<int>(i)), i,
                           i == 0 ? root : right, i == 0 ? 0 : i - 1, 0, 0, 0, 0});
  }
  return chain;
}

struct outline_case {
  const char* what;
  drawn_tree tree;
  outline_style style;
  std::vector<std::string> lines;
};

TEST(TreeOutline, OneLinePerNodeWithSideAndBoxDrawing) {
  const std::vector<outline_case> cases = {
      {"empty", {}, {true, 80}, {"the tree is empty"}},
      {"a root alone, negative", tree_of({{-7, 0, root, 0, 0, 0, 0, 0}}), {true, 80}, {"-7"}},
      {"box drawing",
       readme_tree,
       {true, 80},
       {"50", "├─ L 30", "│  ├─ L 20", "│  └─ R 40", "│     ├─ L 35", "│     └─ R 45", "└─ R 70",
        "   ├─ L 60", "   │  └─ R 65", "   └─ R 80"}},
      {"ascii",
       readme_tree,
       {false, 80},
       {"50", "|- L 30", "|  |- L 20", "|  `- R 40", "|     |- L 35", "|     `- R 45", "`- R 70",
        "   |- L 60", "   |  `- R 65", "   `- R 80"}},
      {"a single left child is the last one",
       tree_of({{5, 0, root, 0, 0, 0, 0, 0}, {3, 1, left, 0, 0, 0, 0, 0}}),
       {true, 80},
       {"5", "└─ L 3"}},
      // At 24 cells three indentation columns fit (24 - 18 = 6 cells and one more): level 3
      // is the last unfolded one, level 4 starts again at the left behind the fold mark.
      {"folded at the width",
       right_chain(9),
       {true, 24},
       {"-32768", "└─ R -32767", "   └─ R -32766", "      └─ R -32765", "+3 └─ R -32764",
        "+3    └─ R -32763", "+3       └─ R -32762", "+6 └─ R -32761", "+6    └─ R -32760"}},
      {"folded in ascii, and bars inside the fold",
       tree_of({{0, 0, root, 0, 0, 0, 0, 0},
                {1, 1, right, 0, 0, 0, 0, 0},
                {2, 2, right, 1, 0, 0, 0, 0},
                {3, 3, left, 2, 0, 0, 0, 0},
                {4, 4, left, 3, 0, 0, 0, 0},
                {5, 5, left, 4, 0, 0, 0, 0},
                {6, 4, right, 3, 0, 0, 0, 0},
                {7, 3, right, 2, 0, 0, 0, 0}}),
       {false, 21},
       {"0", "`- R 1", "   `- R 2", "+2 |- L 3", "+2 |  |- L 4", "+4 `- L 5", "+2 |  `- R 6",
        "+2 `- R 7"}},
  };
  for (const outline_case& c : cases) {
    EXPECT_EQ(outline_lines(c.tree, c.style), c.lines) << c.what;
  }
}

// The number of cells a line takes: every character of the outline takes one.
std::size_t cells_of(const std::string& line) {
  std::size_t cells = 0;
  for (char c : line) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return cells;
}

TEST(TreeOutline, AChainOfAnyDepthStaysWithinTheWidth) {
  const drawn_tree chain = right_chain(65535);
  for (int width : {18, 19, 40, 80, 200}) {
    const std::vector<std::string> lines = outline_lines(chain, {true, width});
    ASSERT_EQ(lines.size(), 65535u);
    std::size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, cells_of(line));
    EXPECT_LE(widest, static_cast<std::size_t>(width)) << width;
    EXPECT_EQ(lines.back().substr(lines.back().size() - 7), "R 32766") << width;
  }
}

}  // namespace
