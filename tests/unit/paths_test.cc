// The read-only descents and walks behind the step frames against the plain tree: the nodes a
// search compares, the free link an insertion takes, the deletion's choice of node,
// replacement and the nodes that move up, the walks' orders, the deepest path and the levels,
// on random trees with repeated values, checked before every change.
#include "tree/paths.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/search_and_deletion.h"
#include "support/plain_tree.h"
#include "support/temporary_result_file.h"
#include "tree/deletion.h"

namespace {

// The two trees share no node identity, one using ids and the other pointers, so their nodes are
// compared as lists of values in order.
std::vector<std::int16_t> values_of(const search_tree& tree, const std::vector<node_id>& ids) {
  std::vector<std::int16_t> out;
  for (node_id id : ids) out.push_back(tree.at(id).value);
  return out;
}

std::vector<std::int16_t> values_of(const std::vector<const plain::node*>& nodes) {
  std::vector<std::int16_t> out;
  for (const plain::node* n : nodes) out.push_back(n->value);
  return out;
}

// The nodes of a plain subtree in pre-order.
std::vector<const plain::node*> plain_pre_order(const plain::node* subtree) {
  std::vector<const plain::node*> out;
  std::vector<const plain::node*> pending;
  if (subtree != nullptr) pending.push_back(subtree);
  while (!pending.empty()) {
    const plain::node* n = pending.back();
    pending.pop_back();
    out.push_back(n);
    // The right child is pushed first so that the left one comes off the stack first, which gives
    // pre-order.
    if (n->right != nullptr) pending.push_back(n->right);
    if (n->left != nullptr) pending.push_back(n->left);
  }
  return out;
}

// The values of the plain tree level by level, each level left to right.
std::vector<std::vector<std::int16_t>> plain_levels(const plain::tree& tree) {
  std::vector<std::vector<std::int16_t>> levels;
  std::vector<const plain::node*> level;
  if (tree.root() != nullptr) level.push_back(tree.root());
  while (!level.empty()) {
    // A level is stored only when it has nodes, so the number of levels is the depth of the tree,
    // and 0 for an empty one.
    levels.push_back(values_of(level));
    std::vector<const plain::node*> below;
    for (const plain::node* n : level) {
      if (n->left != nullptr) below.push_back(n->left);
      if (n->right != nullptr) below.push_back(n->right);
    }
    level.swap(below);
  }
  return levels;
}

// Any other kind maps to unset. The result is compared only when the deletion has a replacement.
kind_tag fast_kind(plain::kind how) {
  switch (how) {
    case plain::kind::right_clear:
      return kind_tag::right_clear;
    case plain::kind::right:
      return kind_tag::right;
    case plain::kind::left:
      return kind_tag::left;
    default:
      return kind_tag::unset;
  }
}

// Both searches must pass the same values in the same order and agree on the outcome. After a
// failed search the last node compared must have an empty link on the side the value belongs to:
// right if it is larger, otherwise left. In an empty tree there is no last node to look at.
void check_search(const search_tree& fast, const plain::tree& reference, std::int16_t value) {
  const descent searched = search_descent(fast, value);
  const std::vector<const plain::node*> passes = reference.pass_path(value);
  ASSERT_EQ(values_of(fast, searched.compared), values_of(passes)) << "find " << value;
  ASSERT_EQ(searched.found, reference.find(value)) << "find " << value;
  if (!searched.compared.empty() && !searched.found) {
    const node& last = fast.at(searched.compared.back());
    ASSERT_EQ(searched.goes_right, value > last.value);
    ASSERT_EQ(searched.goes_right ? last.right : last.left, none) << "the link shown is empty";
  }
}

// Compares the planned deletion with the reference's choice without changing either tree. The
// checks stop early when the value is absent, and again when the removed node has no replacement,
// because the kind and the moving nodes are compared only for a replacement.
void check_deletion_plan(const search_tree& fast, const plain::tree& reference,
                         std::int16_t value) {
  const deletion_plan plan = plan_deletion(fast, value);
  const plain::tree::deletion_choice choice = reference.choose_deletion(value);
  ASSERT_EQ(plan.removed != none, choice.removed != nullptr) << "del " << value;
  if (choice.removed == nullptr) return;
  ASSERT_EQ(plan.searched.compared.back(), plan.removed) << "the path ends at the node removed";
  ASSERT_EQ(plan.replacement != none, choice.replacement != nullptr) << "del " << value;
  if (choice.replacement == nullptr) return;
  ASSERT_EQ(plan.kind, fast_kind(choice.how)) << "del " << value;
  ASSERT_EQ(fast.at(plan.replacement).value, choice.replacement->value);
  std::vector<const plain::node*> moving = plain_pre_order(choice.replacement);
  // The replacement heads its own subtree in pre-order; the nodes below it are the ones that move
  // up, so it is taken off the list.
  moving.erase(moving.begin());
  ASSERT_EQ(values_of(fast, plan.moving_up), values_of(moving)) << "del " << value;
}

void check_walks_and_levels(const search_tree& fast, const plain::tree& reference) {
  ASSERT_EQ(values_of(fast, inorder_nodes(fast)), reference.in_order());
  ASSERT_EQ(values_of(fast, preorder_nodes(fast, fast.root)), reference.pre_order());
  const std::vector<std::vector<std::int16_t>> levels = plain_levels(reference);
  // Runs one level past the deepest, where the list must be empty.
  for (std::size_t k = 0; k <= levels.size(); ++k) {
    const std::vector<std::int16_t> expected =
        k < levels.size() ? levels[k] : std::vector<std::int16_t>{};
    ASSERT_EQ(values_of(fast, nodes_on_level(fast, static_cast<std::int64_t>(k))), expected)
        << "level " << k;
  }
  ASSERT_TRUE(nodes_on_level(fast, -1).empty());
  const std::vector<node_id> deepest = leftmost_deepest_path(fast);
  // A deepest path has one node on each level. It starts at the root, each node is the parent of
  // the next, and it ends at the first node of the last level. The empty path returns before front
  // and back are used on it.
  ASSERT_EQ(deepest.size(), levels.size());
  if (deepest.empty()) return;
  ASSERT_EQ(deepest.front(), fast.root);
  for (std::size_t i = 1; i < deepest.size(); ++i) {
    ASSERT_EQ(fast.at(deepest[i]).parent, deepest[i - 1]);
  }
  ASSERT_EQ(deepest.back(),
            nodes_on_level(fast, static_cast<std::int64_t>(levels.size() - 1)).front())
      << "the leftmost of the deepest";
}

TEST(Paths, AgreeWithThePlainTreeThroughRandomChanges) {
  temporary_result_file results("paths");
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // Each seed fixes its own sequence of values and choices, so a failing run can be repeated.
    std::mt19937 random(seed);
    // A narrow range gives repeated values and deep left chains of them.
    std::uniform_int_distribution<int> value(-40, 40);
    std::uniform_int_distribution<int> choice(0, 9);
    search_tree fast;
    plain::tree reference;
    for (int step = 0; step < 400; ++step) {
      const auto v = static_cast<std::int16_t>(value(random));
      check_search(fast, reference, v);
      check_deletion_plan(fast, reference, v);
      const int what = choice(random);
      // Of the ten choices six add, three delete and one clears, the last only on every seventh
      // step. That is about six clears in 400 steps, so the trees have time to grow between them.
      if (what < 6) {
        // Taken before the value is added, since it records the free link that inserted_node looks
        // up afterwards.
        const descent before = insertion_descent(fast, v);
        // An insertion goes on past equal values, so found stays false even when the tree already
        // holds v.
        ASSERT_FALSE(before.found);
        add_value(fast, false, v, results.file);
        // The reference gets each change as well, or the next comparison would fail.
        reference.add(v);
        const node_id added = inserted_node(fast, before);
        ASSERT_NE(added, none);
        ASSERT_EQ(fast.at(added).value, v);
        ASSERT_EQ(fast.at(added).left, none);
        ASSERT_EQ(fast.at(added).right, none);
        // Climbs from the new node by its parent links and must meet the compared nodes in
        // reverse, ending above the root. For the first value in an empty tree no node was
        // compared and the parent is none at once.
        node_id above = fast.at(added).parent;
        for (auto it = before.compared.rbegin(); it != before.compared.rend(); ++it) {
          ASSERT_EQ(above, *it) << "the path leads to the new node";
          above = fast.at(above).parent;
        }
        ASSERT_EQ(above, none);
      } else if (what < 9) {
        delete_value(v, fast, false, results.file);
        reference.del(v);
      } else if (step % 7 == 0) {
        clear_tree(fast, false, results.file);
        reference.clear();
      }
      // Runs after every step, also when the choice changed nothing.
      check_walks_and_levels(fast, reference);
    }
  }
}

// With no root, each descent compares nothing, the plan removes none, and even level 0, where the
// root would be, is empty.
TEST(Paths, EmptyTree) {
  search_tree empty;
  EXPECT_TRUE(search_descent(empty, 5).compared.empty());
  EXPECT_FALSE(search_descent(empty, 5).found);
  EXPECT_TRUE(insertion_descent(empty, 5).compared.empty());
  const deletion_plan plan = plan_deletion(empty, 5);
  EXPECT_EQ(plan.removed, none);
  EXPECT_TRUE(leftmost_deepest_path(empty).empty());
  EXPECT_TRUE(nodes_on_level(empty, 0).empty());
  EXPECT_TRUE(inorder_nodes(empty).empty());
}

}  // namespace
