// The node store, walks, measures, search and deletion, checked through the results they
// write in script mode and through the links they leave.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/depth_and_level.h"
#include "modes/operations/listings.h"
#include "modes/operations/search_and_deletion.h"
#include "support/temporary_result_file.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/node_levels.h"
#include "tree/search.h"
#include "tree/search_tree.h"
#include "tree/walks.h"

namespace {

// A tree and a result file in a temporary folder; `results()` returns what was written since
// the last call.
class tree_fixture : public ::testing::Test {
 protected:
  void add(std::initializer_list<int> values) {
    for (int v : values) add_value(*tree_, false, static_cast<std::int16_t>(v), out_);
    results();
  }
  std::string results() {
    out_.sink->flush();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str().substr(consumed_);
    consumed_ += text.size();
    return text;
  }
  std::string lkp() {
    list_lkp(*tree_, false, out_);
    return results();
  }
  std::string klp() {
    list_klp(*tree_, false, out_);
    return results();
  }
  std::string del(int v) {
    delete_value(static_cast<std::int16_t>(v), *tree_, false, out_);
    return results();
  }
  std::string find(int v) {
    find_value(*tree_, false, static_cast<std::int16_t>(v), out_);
    return results();
  }
  std::string level(int v) {
    show_level_count(*tree_, false, static_cast<std::int16_t>(v), out_);
    return results();
  }
  std::string deep() {
    show_depth(*tree_, false, out_);
    return results();
  }
  const node& at(node_id n) const { return tree_->at(n); }
  node_id root() const { return tree_->root; }

  std::unique_ptr<search_tree> tree_ = std::make_unique<search_tree>();
  temporary_result_file result_{"bstbench_tree"};
  text_file& out_ = result_.file;
  const std::string& path_ = result_.path;
  std::size_t consumed_ = 0;
};

using NodeStore = tree_fixture;

TEST_F(NodeStore, AddWritesOkAndBuildsTheOrder) {
  add_value(*tree_, false, 7, out_);
  EXPECT_EQ(results(), "ok\r\n");
  const node& seven = at(root());
  EXPECT_EQ(seven.value, 7);
  EXPECT_EQ(seven.left, none);
  EXPECT_EQ(seven.right, none);
}

TEST_F(NodeStore, EqualValuesGoLeft) {
  add({5, 3, 8, 3});
  const node& five = at(root());
  const node& three = at(five.left);
  EXPECT_EQ(three.value, 3);
  EXPECT_EQ(at(five.right).value, 8);
  EXPECT_EQ(at(three.left).value, 3);
  EXPECT_EQ(three.right, none);
  EXPECT_EQ(at(five.right).left, none);
}

TEST_F(NodeStore, SignedOrder) {
  add({0, -1, 1, 32767, -32768});
  EXPECT_EQ(at(at(root()).left).value, -1);
  EXPECT_EQ(at(at(root()).right).value, 1);
  EXPECT_EQ(klp(), "0 -1 -32768 1 32767 \r\n");
}

TEST_F(NodeStore, ChainsFromSortedInput) {
  add({1, 2, 3});
  EXPECT_EQ(at(at(at(root()).right).right).value, 3);
  clear_tree(*tree_, false, out_);
  add({4, 4, 4});
  EXPECT_EQ(at(at(at(root()).left).left).value, 4);
  EXPECT_EQ(deep(), "3\r\n");
}

TEST_F(NodeStore, ClearReleasesEverythingAndAlwaysSaysOk) {
  add({5});
  clear_tree(*tree_, false, out_);
  clear_tree(*tree_, false, out_);
  EXPECT_EQ(results(), "ok\r\nok\r\n");
  EXPECT_EQ(root(), none);
  EXPECT_EQ(tree_->nodes.live(), 0u);
  EXPECT_EQ(find(5), "no\r\n");
  add({9});
  EXPECT_EQ(klp(), "9 \r\n");
}

TEST_F(NodeStore, MenuModeWritesNothing) {
  add_value(*tree_, true, 5, out_);
  clear_tree(*tree_, true, out_);
  EXPECT_EQ(results(), "");
}

using WalksAndMeasures = tree_fixture;

TEST_F(WalksAndMeasures, SmallTree) {
  add({5, 3, 8, 3});
  EXPECT_EQ(lkp(), "3 3 5 8 \r\n");
  EXPECT_EQ(klp(), "5 3 3 8 \r\n");
  EXPECT_EQ(deep(), "3\r\n");
  const char* counts[] = {"1\r\n", "2\r\n", "1\r\n", "0\r\n"};
  for (int level_number = 0; level_number < 4; ++level_number) {
    EXPECT_EQ(level(level_number), counts[level_number]) << level_number;
  }
  EXPECT_EQ(level(-1), "0\r\n");
  EXPECT_EQ(level(-32768), "0\r\n");
}

TEST_F(WalksAndMeasures, SingleNegativeNode) {
  add({-7});
  EXPECT_EQ(lkp(), "-7 \r\n");
  EXPECT_EQ(klp(), "-7 \r\n");
  EXPECT_EQ(deep(), "1\r\n");
  EXPECT_EQ(level(0), "1\r\n");
  EXPECT_EQ(level(1), "0\r\n");
}

TEST_F(WalksAndMeasures, EmptyTree) {
  EXPECT_EQ(lkp(), "\r\n");
  EXPECT_EQ(klp(), "\r\n");
  EXPECT_EQ(deep(), "0\r\n");
  EXPECT_EQ(level(0), "0\r\n");
  EXPECT_EQ(level(5), "0\r\n");
}

TEST_F(WalksAndMeasures, EveryChangeKeepsTheLevelsCurrent) {
  add({1, 2, 3, 4, 5});
  EXPECT_EQ(deep(), "5\r\n");
  EXPECT_EQ(level(4), "1\r\n");
  add({0});
  EXPECT_EQ(level(1), "2\r\n");
  EXPECT_EQ(del(5), "ok\r\n");
  EXPECT_EQ(deep(), "4\r\n");
  EXPECT_EQ(level(4), "0\r\n");
}

TEST_F(WalksAndMeasures, CountKlpCountsTheSubtreeAndWritesNothing) {
  add({50, 30, 70, 20, 40});
  EXPECT_EQ(count_klp(*tree_, at(root()).left), 3);
  EXPECT_EQ(count_klp(*tree_, none), 0);
  EXPECT_EQ(results(), "");
}

TEST_F(WalksAndMeasures, PreOrderOfSubtreesLargerThanAWalkMayHold) {
  // Below the top levels, two long chains of equal values: the second is walked while the
  // first is still being written, and must wait once it holds as many values as it may.
  constexpr int chain = 300'000;
  add({0, -1, -2, -3, -4, 1, 2, 3, 4});
  for (int i = 0; i < chain; ++i) add_value(*tree_, false, -5, out_);
  for (int i = 0; i < chain; ++i) add_value(*tree_, false, 5, out_);
  results();
  std::string expected = "0 -1 -2 -3 -4 ";
  for (int i = 0; i < chain; ++i) expected += "-5 ";
  expected += "1 2 3 4 ";
  for (int i = 0; i < chain; ++i) expected += "5 ";
  EXPECT_EQ(klp(), expected + "\r\n");
  EXPECT_EQ(count_klp(*tree_, root()), 2 * chain + 9);
}

// The pre-order of the whole tree by the links, one node at a time, and the number of nodes on
// each level, breadth first: what the walks and the level count must agree with.
std::string plain_klp(const search_tree& tree) {
  std::string text;
  std::vector<node_id> pending;
  if (tree.root != none) pending.push_back(tree.root);
  while (!pending.empty()) {
    const node& n = tree.at(pending.back());
    pending.pop_back();
    text += std::to_string(n.value) + " ";
    if (n.right != none) pending.push_back(n.right);
    if (n.left != none) pending.push_back(n.left);
  }
  return text + "\r\n";
}

std::vector<level_count> plain_level_counts(const search_tree& tree) {
  std::vector<level_count> counts;
  std::vector<node_id> level;
  if (tree.root != none) level.push_back(tree.root);
  while (!level.empty()) {
    counts.push_back(static_cast<level_count>(level.size()));
    std::vector<node_id> below;
    for (node_id n : level) {
      if (tree.at(n).left != none) below.push_back(tree.at(n).left);
      if (tree.at(n).right != none) below.push_back(tree.at(n).right);
    }
    level.swap(below);
  }
  return counts;
}

// Large trees whose pre-order walks must share out their work: a random one, whose subtrees
// below the top levels differ widely in size, and one whose walk passes over more right
// subtrees than a walk keeps at hand (a long left spine, each node with a right child).
TEST_F(WalksAndMeasures, PreOrderOfLargeAndDeepTrees) {
  std::mt19937 random(7);
  for (int i = 0; i < 100'000; ++i) {
    add_value(*tree_, false, static_cast<std::int16_t>(random()), out_);
  }
  results();
  EXPECT_EQ(klp(), plain_klp(*tree_));
  EXPECT_EQ(count_klp(*tree_, root()), 100'000);

  add_value(*tree_, false, 0, out_);
  clear_tree(*tree_, false, out_);
  for (int v = 30'000; v >= 0; v -= 2) add_value(*tree_, false, static_cast<std::int16_t>(v), out_);
  for (int v = 29'999; v > 0; v -= 2) add_value(*tree_, false, static_cast<std::int16_t>(v), out_);
  results();
  EXPECT_EQ(klp(), plain_klp(*tree_));
  EXPECT_EQ(count_klp(*tree_, at(root()).left), 30'000);
}

// Counting the levels afresh reads the store from front to back while every node there comes
// after its parent; a deletion whose block a later add takes again can hang a node above one
// that came after it, and then the count must still be right.
TEST_F(WalksAndMeasures, LevelsCountedAfreshAfterBlocksAreTakenAgain) {
  add({50, 30, 70, 20, 40, 60, 80});
  EXPECT_EQ(deep(), "3\r\n");
  EXPECT_EQ(tree_->levels.counts, plain_level_counts(*tree_));
  clear_tree(*tree_, false, out_);
  add({50, 30, 70, 20, 40, 60, 80, 10});
  del(30);               // its block goes back to the store
  add({35, 36, 37, 5});  // 35 takes it and hangs below 40, which came before it...
  del(40);               // ...and 40's block, taken again by 38, now holds a node below 35 and 37
  add({38});
  // Every block holds a node again, and some node hangs below one that came after it.
  ASSERT_EQ(tree_->nodes.live(), tree_->nodes.end() - std::uint64_t{1});
  bool parent_after_child = false;
  for (node_id n = 1; n < tree_->nodes.end(); ++n) parent_after_child |= at(n).parent > n;
  ASSERT_TRUE(parent_after_child);
  forget_levels(*tree_);  // as after a clear: the next question counts afresh
  EXPECT_EQ(current_level_counts(*tree_), plain_level_counts(*tree_));
  for (node_id n : {tree_->index.first(38), tree_->index.first(5), tree_->index.first(50)}) {
    level_number depth = 0;
    for (node_id up = n; at(up).parent != none; up = at(up).parent) ++depth;
    EXPECT_EQ(level_of(*tree_, n), depth);
  }
}

TEST_F(WalksAndMeasures, SubtreeMeasures) {
  add({50, 30, 70, 20, 40, 35});
  node_id thirty = at(root()).left;
  EXPECT_EQ(tree_height(*tree_, thirty), 3);
  EXPECT_EQ(count_on_level(*tree_, thirty, 1, 2), 2u);
  EXPECT_EQ(count_on_level(*tree_, thirty, 1, 3), 1u);
  EXPECT_EQ(count_on_level(*tree_, thirty, 1, 0), 0u);
  EXPECT_EQ(tree_height(*tree_, none), 0);
}

TEST_F(WalksAndMeasures, DeepChainsDoNotWrap) {
  // 65,535 ascending values make one chain of right links, more levels than 16 bits hold.
  for (int v = -32767; v <= 32767; ++v) {
    add_value(*tree_, false, static_cast<std::int16_t>(v), out_);
  }
  results();
  EXPECT_EQ(deep(), "65535\r\n");
  EXPECT_EQ(level(32767), "1\r\n");
  EXPECT_EQ(lkp(), klp());
  // Adding 1 to 65535 wraps at 32768 to -32768, which starts a second chain left of the root.
  clear_tree(*tree_, false, out_);
  for (int v = 1; v <= 65535; ++v) add_value(*tree_, false, static_cast<std::int16_t>(v), out_);
  results();
  EXPECT_EQ(deep(), "32769\r\n");
}

// Levels from 65,536 on keep their upper bits beside the store. A chain of equal values
// deeper than that loses nodes from the top, which lifts the whole chain back across that
// boundary, and its lowest node, which empties the lowest level and shrinks the height.
TEST_F(WalksAndMeasures, LevelsPastSixteenBitsFollowDeletions) {
  constexpr int chain = 65'540;
  for (int i = 0; i < chain; ++i) add_value(*tree_, false, 5, out_);
  add({4});  // below the bottom of the chain
  node_id bottom = tree_->index.first(4);
  EXPECT_EQ(level_of(*tree_, bottom), static_cast<level_number>(chain));
  EXPECT_EQ(deep(), "65541\r\n");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(del(5), "ok\r\n");  // the top of the chain, each time
    EXPECT_EQ(deep(), std::to_string(chain - i) + "\r\n");
  }
  EXPECT_EQ(level_of(*tree_, bottom), static_cast<level_number>(chain - 10));
  EXPECT_EQ(level_of(*tree_, at(bottom).parent), static_cast<level_number>(chain - 11));
  EXPECT_EQ(level(0), "1\r\n");
  EXPECT_EQ(level(32767), "1\r\n");
  EXPECT_EQ(del(4), "ok\r\n");
  EXPECT_EQ(deep(), "65530\r\n");
  add({4});
  EXPECT_EQ(level_of(*tree_, tree_->index.first(4)), 65530u);
  EXPECT_EQ(deep(), "65531\r\n");
  clear_tree(*tree_, false, out_);
  add({1, 0, 2});
  EXPECT_EQ(deep(), "2\r\n");
  EXPECT_EQ(level(1), "2\r\n");
}

// Deletions that would move up more nodes than the tree holds before the next question leave
// the levels to that question, which counts them afresh; the changes in between, and those
// after it, give the same answers as when every deletion moves its nodes up.
TEST_F(WalksAndMeasures, ManyLiftsBetweenQuestionsAreCountedOnce) {
  constexpr int chain = 3000;
  for (int i = 0; i < chain; ++i) add_value(*tree_, false, 5, out_);
  add({7, 6});
  EXPECT_EQ(deep(), "3000\r\n");
  EXPECT_TRUE(tree_->levels.current);
  for (int i = 0; i < 10; ++i) del(5);  // each moves the rest of the chain up
  EXPECT_FALSE(tree_->levels.current);
  add({4, 8});  // 4 below the chain, 8 below 7
  del(6);
  EXPECT_EQ(deep(), "2991\r\n");
  EXPECT_TRUE(tree_->levels.current);
  EXPECT_EQ(level(1), "2\r\n");
  EXPECT_EQ(level(2), "2\r\n");
  EXPECT_EQ(level(2990), "1\r\n");
  EXPECT_EQ(level_of(*tree_, tree_->index.first(4)), 2990u);
  EXPECT_EQ(level_of(*tree_, tree_->index.first(8)), 2u);
  EXPECT_EQ(del(5), "ok\r\n");  // one lift after a question is kept again
  EXPECT_TRUE(tree_->levels.current);
  EXPECT_EQ(level_of(*tree_, tree_->index.first(4)), 2989u);
  EXPECT_EQ(deep(), "2990\r\n");
}

using SearchAndDeletion = tree_fixture;

// Base tree: root 50; 30 (20, 40 (35, 45)); 70 (60 (-, 65), 80).
TEST_F(SearchAndDeletion, DeletionTable) {
  struct deletion_case {
    int value;
    const char* preorder;
  } cases[] = {
      {20, "50 30 40 35 45 70 60 65 80 \r\n"},  // a leaf
      {60, "50 30 20 40 35 45 70 65 80 \r\n"},  // only a right child
      {40, "50 30 20 35 45 70 60 65 80 \r\n"},  // left child without a right child
      {70, "50 30 20 40 35 45 65 60 80 \r\n"},  // deeper predecessor
      {50, "45 30 20 40 35 70 60 65 80 \r\n"},  // the root, deeper predecessor
  };
  for (const auto& c : cases) {
    clear_tree(*tree_, false, out_);
    add({50, 30, 70, 20, 40, 60, 80, 35, 45, 65});
    EXPECT_EQ(del(c.value), "ok\r\n") << c.value;
    EXPECT_EQ(klp(), c.preorder) << c.value;
    std::string inorder = "20 30 35 40 45 50 60 65 70 80 \r\n";
    inorder.erase(inorder.find(std::to_string(c.value) + " "), 3);
    EXPECT_EQ(lkp(), inorder) << c.value;
    EXPECT_EQ(tree_->nodes.live(), 9u) << c.value;
  }
}

TEST_F(SearchAndDeletion, RootCases) {
  struct root_case {
    std::initializer_list<int> values;
    const char* preorder;
  } cases[] = {
      {{50, 70, 60}, "70 60 \r\n"},
      {{50, 30, 20, 70}, "30 20 70 \r\n"},
      {{50, 30, 40, 45, 42, 70}, "45 30 40 42 70 \r\n"},
      {{0, -1, 1}, "-1 1 \r\n"},
  };
  for (const auto& c : cases) {
    clear_tree(*tree_, false, out_);
    add(c.values);
    EXPECT_EQ(del(*c.values.begin()), "ok\r\n");
    EXPECT_EQ(klp(), c.preorder);
  }
}

// Under the textbook rules a node with one child gives its place to that child; of two
// children, the predecessor or the successor takes it. Each row starts from an empty tree
// under its rule, deletes in order and asks the depth after each deletion, so that the kept
// levels follow every kind of move.
TEST_F(SearchAndDeletion, TextbookRulesGiveTheTreeCoursesDraw) {
  constexpr deletion_rule classic = deletion_rule::left_rightmost;
  constexpr deletion_rule predecessor = deletion_rule::predecessor;
  constexpr deletion_rule successor = deletion_rule::successor;
  const std::initializer_list<int> base = {50, 30, 70, 20, 40, 60, 80, 35, 45, 65};
  struct rule_case {
    deletion_rule rule;
    std::initializer_list<int> adds;
    std::initializer_list<int> deletions;
    const char* preorder;
    const char* depth;
  } cases[] = {
      // A leaf and a lone right child go the same way under every rule.
      {predecessor, base, {20}, "50 30 40 35 45 70 60 65 80 \r\n", "4\r\n"},
      {successor, base, {20}, "50 30 40 35 45 70 60 65 80 \r\n", "4\r\n"},
      {predecessor, base, {60}, "50 30 20 40 35 45 70 65 80 \r\n", "4\r\n"},
      {successor, base, {60}, "50 30 20 40 35 45 70 65 80 \r\n", "4\r\n"},
      // Two children: the predecessor, as the classic rule takes it, or the successor.
      {predecessor, base, {40}, "50 30 20 35 45 70 60 65 80 \r\n", "4\r\n"},
      {successor, base, {40}, "50 30 20 45 35 70 60 65 80 \r\n", "4\r\n"},
      {predecessor, base, {70}, "50 30 20 40 35 45 65 60 80 \r\n", "4\r\n"},
      {successor, base, {70}, "50 30 20 40 35 45 80 60 65 \r\n", "4\r\n"},
      {predecessor, base, {50}, "45 30 20 40 35 70 60 65 80 \r\n", "4\r\n"},
      {successor, base, {50}, "60 30 20 40 35 45 70 65 80 \r\n", "4\r\n"},
      {successor, {50, 30, 70, 60, 80}, {50}, "60 30 70 80 \r\n", "3\r\n"},
      // Only a left child: the classic rule brings up the rightmost node of the left subtree,
      // the textbook rules the child with its subtree.
      {classic, {50, 30, 20, 25}, {30}, "50 25 20 \r\n", "3\r\n"},
      {predecessor, {50, 30, 20, 25}, {30}, "50 20 25 \r\n", "3\r\n"},
      {successor, {50, 30, 20, 25}, {30}, "50 20 25 \r\n", "3\r\n"},
      {predecessor, {50, 30, 20, 25, 22}, {50}, "30 20 25 22 \r\n", "4\r\n"},
      {successor, {0, -1, 1}, {0}, "1 -1 \r\n", "2\r\n"},
      {predecessor, {0, -1, 1}, {0}, "-1 1 \r\n", "2\r\n"},
      // Equal values: under the successor rule a copy can come to stand in a right subtree;
      // the next deletion of the value still removes the one a descent meets first.
      {successor, {10, 5, 20, 15, 15, 25}, {10}, "15 5 20 15 25 \r\n", "3\r\n"},
      {successor, {10, 5, 20, 15, 15, 25}, {10, 15}, "15 5 20 25 \r\n", "3\r\n"},
      {successor, {10, 5, 20, 15, 15, 25}, {10, 15, 15}, "20 5 25 \r\n", "2\r\n"},
      {successor, {10, 5, 20, 15, 15, 25}, {10, 20}, "15 5 25 15 \r\n", "3\r\n"},
      {successor, {10, 5, 20, 15, 15, 25}, {10, 5, 15}, "20 15 25 \r\n", "2\r\n"},
      {predecessor, {10, 5, 20, 15, 15, 25}, {10}, "5 20 15 15 25 \r\n", "4\r\n"},
      {predecessor, {5, 5, 3}, {5}, "5 3 \r\n", "2\r\n"},
      {successor, {5, 5, 3}, {5, 5}, "3 \r\n", "1\r\n"},
  };
  for (const auto& c : cases) {
    tree_ = std::make_unique<search_tree>();
    tree_->rule = c.rule;
    add(c.adds);
    deep();  // the levels are kept from here on
    std::ostringstream deleted;
    for (int v : c.deletions) {
      deleted << ' ' << v;
      EXPECT_EQ(del(v), "ok\r\n") << deleted.str();
      deep();
    }
    EXPECT_EQ(klp(), c.preorder) << "deleting" << deleted.str();
    EXPECT_EQ(deep(), c.depth) << "deleting" << deleted.str();
  }
}

// Under the successor rule an add, a find, level and the listings answer for the tree the
// rule made, as a plain descent over it would: a new 15 goes left of the root 15.
TEST_F(SearchAndDeletion, TheSuccessorRuleLeavesEqualValuesOnTheRight) {
  tree_->rule = deletion_rule::successor;
  add({10, 5, 20, 15, 15, 25});
  EXPECT_EQ(level(1), "2\r\n");
  EXPECT_EQ(del(10), "ok\r\n");
  EXPECT_EQ(find(15), "ok\r\n");
  add({15});
  EXPECT_EQ(klp(), "15 5 15 20 15 25 \r\n");
  EXPECT_EQ(lkp(), "5 15 15 15 20 25 \r\n");
  EXPECT_EQ(level(2), "3\r\n");
  EXPECT_EQ(del(15), "ok\r\n");  // the root, by the successor in its right subtree
  EXPECT_EQ(klp(), "15 5 15 20 25 \r\n");
  EXPECT_EQ(level(1), "2\r\n");
}

TEST_F(SearchAndDeletion, SingleNodeThenEmpty) {
  add({50});
  EXPECT_EQ(del(50), "ok\r\n");
  EXPECT_EQ(root(), none);
  EXPECT_EQ(del(50), "error\r\n");
  EXPECT_EQ(find(50), "no\r\n");
}

TEST_F(SearchAndDeletion, AbsentValuesLeaveTheTree) {
  add({50, 30, 70, 20, 40, 60, 80, 35, 45, 65});
  EXPECT_EQ(del(99), "error\r\n");
  EXPECT_EQ(del(55), "error\r\n");
  EXPECT_EQ(klp(), "50 30 20 40 35 45 70 60 65 80 \r\n");
}

TEST_F(SearchAndDeletion, RepeatedValuesRemoveTheHighestFirst) {
  add({5, 5, 3});
  node_id lower_five = at(root()).left;
  EXPECT_EQ(del(5), "ok\r\n");
  EXPECT_EQ(root(), lower_five);  // the node itself moved up, no value was copied
  EXPECT_EQ(klp(), "5 3 \r\n");
  EXPECT_EQ(find(5), "ok\r\n");
  EXPECT_EQ(del(5), "ok\r\n");
  EXPECT_EQ(klp(), "3 \r\n");
  EXPECT_EQ(find(5), "no\r\n");
}

TEST_F(SearchAndDeletion, Find) {
  EXPECT_EQ(find(0), "no\r\n");
  add({50, 30, 40});
  EXPECT_EQ(find(40), "ok\r\n");
  EXPECT_EQ(find(45), "no\r\n");
  add({0, -1, 1});
  EXPECT_EQ(find(-1), "ok\r\n");
  EXPECT_EQ(find(1), "ok\r\n");
}

TEST_F(SearchAndDeletion, LocateAndPickReportWhereTheNodeHangs) {
  add({50, 30, 70, 20, 40, 60, 80, 35, 45, 65});
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  node_id seventy = locate_with_parent(*tree_, 70, parent, direction);
  EXPECT_EQ(parent, root());
  EXPECT_EQ(direction, direction_tag::right);
  node_id replacement_parent = none;
  kind_tag kind = kind_tag::unset;
  node_id replacement = pick_replacement(*tree_, seventy, replacement_parent, kind);
  EXPECT_EQ(at(replacement).value, 65);
  EXPECT_EQ(at(replacement_parent).value, 60);
  EXPECT_EQ(kind, kind_tag::right);

  parent = none;
  direction = direction_tag::empty;
  EXPECT_EQ(locate_with_parent(*tree_, 50, parent, direction), root());
  EXPECT_EQ(parent, none);
  EXPECT_EQ(direction, direction_tag::empty);
  EXPECT_EQ(locate_with_parent(*tree_, 55, parent, direction), none);

  kind = kind_tag::unset;
  EXPECT_EQ(pick_replacement(*tree_, none, replacement_parent, kind), none);
  EXPECT_EQ(replacement_parent, none);
  EXPECT_EQ(kind, kind_tag::unset);
}

TEST_F(SearchAndDeletion, MenuModeDeletionIsSilentOnSuccess) {
  add({5});
  delete_value(5, *tree_, true, out_);
  EXPECT_EQ(results(), "");
  EXPECT_EQ(root(), none);
}

}  // namespace
