#include "picture/tidy_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "picture/tidy_drawing.h"
#include "tree/add_and_clear.h"

namespace {

// The tree lives as long as the test: the store of its nodes cannot move.
std::unique_ptr<search_tree> tree_of(const std::vector<int>& values) {
  auto tree = std::make_unique<search_tree>();
  for (int v : values) insert_value(*tree, static_cast<std::int16_t>(v));
  return tree;
}

// Every node of the tree with its level, parents first.
std::vector<std::pair<node_id, std::uint32_t>> nodes_with_levels(const search_tree& tree) {
  std::vector<std::pair<node_id, std::uint32_t>> all;
  std::vector<std::pair<node_id, std::uint32_t>> pending{{tree.root, 0}};
  while (!pending.empty()) {
    const auto [id, level] = pending.back();
    pending.pop_back();
    all.push_back({id, level});
    for (node_id child : {tree.at(id).left, tree.at(id).right}) {
      if (child != none) pending.push_back({child, level + 1});
    }
  }
  return all;
}

// The properties every tidy layout keeps: on each level the values in order at least one
// unit apart, a left child left of its parent and a right child right of it, a parent midway
// between two children and half a unit from a lone one, no wider than one unit per value.
void expect_tidy(const search_tree& tree, const tidy_positions& laid_out) {
  std::map<std::uint32_t, std::vector<std::pair<double, int>>> levels;
  const auto all = nodes_with_levels(tree);
  double leftmost = 1e300, rightmost = -1e300;
  for (const auto& [id, level] : all) {
    const node& n = tree.at(id);
    const double x = laid_out.x[id];
    levels[level].push_back({x, n.value});
    leftmost = std::min(leftmost, x);
    rightmost = std::max(rightmost, x);
    if (n.left != none) {
      EXPECT_LT(laid_out.x[n.left], x);
    }
    if (n.right != none) {
      EXPECT_GT(laid_out.x[n.right], x);
    }
    if (n.left != none && n.right != none) {
      EXPECT_DOUBLE_EQ(x, (laid_out.x[n.left] + laid_out.x[n.right]) / 2);
    } else if (n.left != none) {
      EXPECT_DOUBLE_EQ(x - laid_out.x[n.left], 0.5);
    } else if (n.right != none) {
      EXPECT_DOUBLE_EQ(laid_out.x[n.right] - x, 0.5);
    }
  }
  for (auto& [level, row] : levels) {
    std::sort(row.begin(), row.end());
    for (std::size_t i = 1; i < row.size(); ++i) {
      EXPECT_LT(row[i - 1].second, row[i].second) << "level " << level;
      EXPECT_GE(row[i].first - row[i - 1].first, 1.0 - 1e-9) << "level " << level;
    }
  }
  EXPECT_DOUBLE_EQ(leftmost, 0.0);
  EXPECT_DOUBLE_EQ(laid_out.width, rightmost);
  EXPECT_LE(laid_out.width, static_cast<double>(all.size() - 1));
  EXPECT_EQ(laid_out.levels, levels.size());
}

TEST(TidyLayout, TheWorkedExampleStandsAsATidyTree) {
  const auto owned = tree_of({50, 30, 70, 20, 40, 60, 80, 35, 45, 65});
  const search_tree& tree = *owned;
  const tidy_positions laid_out = lay_out_tidy(tree, tree.root);
  expect_tidy(tree, laid_out);
  // 20, 40, 60 and 80 one unit apart (0 to 3), 35 and 45 either side of 40, 65 right of 60;
  // 30 and 70 over their children, 50 midway between them.
  EXPECT_DOUBLE_EQ(laid_out.width, 3.0);
  EXPECT_DOUBLE_EQ(laid_out.x[tree.root], 1.5);
}

TEST(TidyLayout, AChainStepsHalfAUnitAtATimeToItsSide) {
  for (const bool ascending : {true, false}) {
    std::vector<int> values;
    for (int i = 0; i < 60; ++i) values.push_back(ascending ? i : -i);
    const auto owned = tree_of(values);
    const search_tree& tree = *owned;
    const tidy_positions laid_out = lay_out_tidy(tree, tree.root);
    expect_tidy(tree, laid_out);
    EXPECT_DOUBLE_EQ(laid_out.width, 29.5);
  }
}

TEST(TidyLayout, RandomTreesOverSeveralRangesKeepEveryRule) {
  std::mt19937 generator(20270102);
  for (int round = 0; round < 60; ++round) {
    const int range = round % 3 == 0 ? 99 : 32767;
    std::uniform_int_distribution<int> value(-range, range);
    std::uniform_int_distribution<int> count(1, 300);
    std::vector<int> values(static_cast<std::size_t>(count(generator)));
    for (int& v : values) v = value(generator);
    const auto owned = tree_of(values);
    expect_tidy(*owned, lay_out_tidy(*owned, owned->root));
  }
}

TEST(TidyLayout, AChainOf65535IsLaidOutWithinTheDrawingLimit) {
  std::vector<int> values;
  for (int v = -32767; v <= 32767; ++v) values.push_back(v);
  const auto owned = tree_of(values);
  const tidy_drawing drawing = lay_out_tidy_drawing(*owned);
  EXPECT_EQ(drawing.nodes, 65535u);
  EXPECT_TRUE(drawing.scaled());
  EXPECT_LE(std::max(drawing.width, drawing.height), tidy_drawing_limit);
  EXPECT_LE(drawing.width * drawing.height, tidy_drawing_pixels);
  EXPECT_EQ(drawing.text_scale, 1);
}

TEST(TidyDrawing, ASmallTreeIsDrawnUnscaledWithEachValueCentredInItsNode) {
  const auto owned = tree_of({5, -32768, 32767});
  const search_tree& tree = *owned;
  const tidy_drawing drawing = lay_out_tidy_drawing(tree);
  EXPECT_FALSE(drawing.scaled());
  EXPECT_EQ(drawing.text_scale, 2);
  for (const auto& [id, level] : nodes_with_levels(tree)) {
    const node_placement& place = drawing.places[id];
    const std::int16_t value = tree.at(id).value;
    const std::int64_t length = value == 5 ? 1 : value < 0 ? 6 : 5;
    EXPECT_EQ(place.text_x + length * 8, place.centre_x);
    EXPECT_EQ(place.text_y + 8, place.centre_y);
    EXPECT_GE(place.centre_x - place.radius_x, 0);
    EXPECT_LE(place.centre_x + place.radius_x, drawing.width);
  }
}

}  // namespace
