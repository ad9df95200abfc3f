/*
 * Works on the tree through its child and parent links and returns node ids, leaving the nodes as
 * they are. Descents follow one link per comparison and record each node compared. Walks keep
 * their pending nodes in a vector, so a long chain adds nothing to the call stack. To show an
 * insertion, take its descent before the add and hand it to inserted_node afterwards; a deletion's
 * plan has to be made while the node is still in the tree.
 */
#include "tree/paths.h"

#include <algorithm>
#include <utility>

#include "tree/search.h"

namespace {

// A node waiting on an explicit stack with its level, so that no walk grows the call stack.
struct waiting_node {
  node_id id;
  std::int64_t level;
};

// Walks the tree in pre-order, handing every node and its level to `visit`.
template <typename Visit>
void walk_with_levels(const search_tree& tree, Visit visit) {
  if (tree.root == none) return;
  std::vector<waiting_node> stack{{tree.root, 0}};
  while (!stack.empty()) {
    const waiting_node top = stack.back();
    stack.pop_back();
    visit(top.id, top.level);
    const node& n = tree.at(top.id);
    // The right child goes on first so that the left one is popped first: a root 5 with children 3
    // and 8 is visited as 5, 3, 8.
    if (n.right != none) stack.push_back({n.right, top.level + 1});
    if (n.left != none) stack.push_back({n.left, top.level + 1});
  }
}

}  // namespace

descent search_descent(const search_tree& tree, std::int16_t value) {
  descent result;
  node_id current = tree.root;
  while (current != none) {
    result.compared.push_back(current);
    const node& n = tree.at(current);
    if (value == n.value) {
      result.found = true;
      break;
    }
    // After a hit this still holds the turn taken above the found node, so it names an empty link
    // only when found is false.
    result.goes_right = value > n.value;
    current = result.goes_right ? n.right : n.left;
  }
  return result;
}

descent insertion_descent(const search_tree& tree, std::int16_t value) {
  descent result;
  node_id current = tree.root;
  while (current != none) {
    result.compared.push_back(current);
    const node& n = tree.at(current);
    // An equal value goes left: adding 5 to a root 5 whose left child is 3 compares 5, then 3, and
    // ends at the right link of 3.
    result.goes_right = value > n.value;
    current = result.goes_right ? n.right : n.left;
  }
  return result;
}

node_id inserted_node(const search_tree& tree, const descent& before) {
  if (before.compared.empty()) return tree.root;
  const node& parent = tree.at(before.compared.back());
  return before.goes_right ? parent.right : parent.left;
}

deletion_plan plan_deletion(const search_tree& tree, std::int16_t value) {
  deletion_plan plan;
  plan.searched = search_descent(tree, value);
  if (tree.root == none) return plan;
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  plan.removed = locate_for_deletion(tree, value, parent, direction);
  plan.replacement = pick_replacement(tree, plan.removed, plan.replacement_parent, plan.kind);
  if (plan.replacement != none) {
    // The replacement comes first in its own pre-order, so the list is never empty here and
    // erasing its first entry leaves just the nodes below it.
    plan.moving_up = preorder_nodes(tree, plan.replacement);
    plan.moving_up.erase(plan.moving_up.begin());
  }
  return plan;
}

std::vector<node_id> preorder_nodes(const search_tree& tree, node_id subtree) {
  std::vector<node_id> order;
  if (subtree == none) return order;
  std::vector<node_id> stack{subtree};
  while (!stack.empty()) {
    const node_id top = stack.back();
    stack.pop_back();
    order.push_back(top);
    const node& n = tree.at(top);
    if (n.right != none) stack.push_back(n.right);
    if (n.left != none) stack.push_back(n.left);
  }
  return order;
}

std::vector<node_id> inorder_nodes(const search_tree& tree) {
  std::vector<node_id> order;
  std::vector<node_id> stack;
  node_id current = tree.root;
  // The stack holds the nodes whose left subtree is being walked; an empty link with a non-empty
  // stack means that the top one is due next.
  while (current != none || !stack.empty()) {
    while (current != none) {
      stack.push_back(current);
      current = tree.at(current).left;
    }
    current = stack.back();
    stack.pop_back();
    order.push_back(current);
    current = tree.at(current).right;
  }
  return order;
}

std::vector<node_id> leftmost_deepest_path(const search_tree& tree) {
  // Of two nodes on one level neither lies below the other, so the first of them in pre-order
  // is also the leftmost in the picture.
  node_id deepest = none;
  std::int64_t deepest_level = -1;
  walk_with_levels(tree, [&](node_id id, std::int64_t level) {
    // Starting from -1 lets the root at level 0 count, and the strict comparison keeps the first
    // node met on the deepest level.
    if (level > deepest_level) {
      deepest = id;
      deepest_level = level;
    }
  });
  std::vector<node_id> path;
  // Climbing stops at the root, whose parent is none, and yields the path bottom-up, hence the
  // reversal.
  for (node_id at = deepest; at != none; at = tree.at(at).parent) path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<node_id> nodes_on_level(const search_tree& tree, std::int64_t level) {
  std::vector<node_id> found;
  if (level < 0) return found;
  // Nodes below the level are walked too; a step frame is drawn for the whole tree anyway.
  walk_with_levels(tree, [&](node_id id, std::int64_t at) {
    if (at == level) found.push_back(id);
  });
  return found;
}
