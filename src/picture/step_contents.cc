/*
 * Builds what a step frame shows for each kind of command: the emphasis of nodes, edges and
 * labels, paired with a sentence about the same result. Colours are kept per node and a later one
 * replaces an earlier one, so the general path is coloured first and the special nodes after it.
 */
#include "picture/step_contents.h"

#include <cstddef>
#include <string>
#include <utility>

#include "picture/emphasis.h"
#include "runtime/number_text.h"

namespace {

// The nodes of `path` and the edges between them in the path's colour.
void emphasise_path(picture_emphasis& emphasis, const std::vector<node_id>& path,
                    std::int16_t colour) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    emphasis.node_colours[path[i]] = colour;
    // An edge is keyed by the node it leads into, so the first node of the path gets none.
    if (i > 0) emphasis.edge_colours[path[i]] = colour;
  }
}

// Each node's place in `order` (1, 2, 3, ...) as its label.
void number_in_order(picture_emphasis& emphasis, const std::vector<node_id>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::string place;
    append_decimal(place, static_cast<std::int64_t>(i + 1));
    emphasis.labels[order[i]] = std::move(place);
  }
}

// The path of a search, each node numbered in the order compared, and the node found or the
// empty link it ended at.
void emphasise_search(picture_emphasis& emphasis, const descent& searched) {
  emphasise_path(emphasis, searched.compared, emphasis_colour::path);
  number_in_order(emphasis, searched.compared);
  // A search of an empty tree compares nothing, and back() below needs an element.
  if (searched.compared.empty()) return;
  const node_id last = searched.compared.back();
  if (searched.found) {
    emphasis.node_colours[last] = emphasis_colour::subject;
  } else {
    // Searching 40 where 50 has the left child 30 and 30 has no right child ends at 30, with the
    // stroke drawn to its right.
    emphasis.empty = {last, searched.goes_right, emphasis_colour::subject};
  }
}

// The replacement and the nodes that move up with it.
void emphasise_moves(picture_emphasis& emphasis, const deletion_plan& plan) {
  // Without a replacement nothing is coloured here; going on would make an entry for none.
  if (plan.replacement == none) return;
  emphasis.node_colours[plan.replacement] = emphasis_colour::replacement;
  for (node_id moving : plan.moving_up) {
    emphasis.node_colours[moving] = emphasis_colour::moving_up;
  }
}

}  // namespace

// The tree must already hold the new node. It joins the path, so the edge into it is coloured too,
// but only the nodes compared are numbered: adding 40 below 50 and 30 labels those two 1 and 2 and
// leaves 40 without a number.
step_picture add_step(const search_tree& tree, std::int16_t value, const descent& before) {
  picture_emphasis emphasis;
  std::vector<node_id> path = before.compared;
  const node_id added = inserted_node(tree, before);
  path.push_back(added);
  emphasise_path(emphasis, path, emphasis_colour::path);
  number_in_order(emphasis, before.compared);
  // After emphasise_path, which gave the new node the path's colour.
  emphasis.node_colours[added] = emphasis_colour::subject;
  return {std::move(emphasis), add_sentence(tree, value, before)};
}

step_picture find_step(const search_tree& tree, std::int16_t value) {
  const descent searched = search_descent(tree, value);
  picture_emphasis emphasis;
  emphasise_search(emphasis, searched);
  return {std::move(emphasis), find_sentence(tree, value, searched)};
}

step_picture deletion_step(const search_tree& tree, std::int16_t value, const deletion_plan& plan) {
  picture_emphasis emphasis;
  emphasise_search(emphasis, plan.searched);
  // Comes after the search, so a node that was compared and also moves up shows the colour of its
  // move, while its number stays.
  emphasise_moves(emphasis, plan);
  return {std::move(emphasis), deletion_sentence(tree, value, plan)};
}

// Unlike deletion_step it leaves out the search: no path, numbers or empty link, only the
// replacement and the nodes that moved.
step_picture deleted_step(const search_tree& tree, std::int16_t value, const deletion_plan& plan) {
  picture_emphasis emphasis;
  emphasise_moves(emphasis, plan);
  return {std::move(emphasis), deleted_sentence(tree, value, plan)};
}

// Sets labels only, so the nodes keep the plain colour. Every order other than lkp is numbered in
// pre-order.
step_picture walk_step(const search_tree& tree, walk_order order) {
  picture_emphasis emphasis;
  const std::vector<node_id> visits =
      order == walk_order::lkp ? inorder_nodes(tree) : preorder_nodes(tree, tree.root);
  number_in_order(emphasis, visits);
  return {std::move(emphasis), walk_sentence(tree, order)};
}

step_picture depth_step(const search_tree& tree) {
  const std::vector<node_id> path = leftmost_deepest_path(tree);
  picture_emphasis emphasis;
  emphasise_path(emphasis, path, emphasis_colour::path);
  return {std::move(emphasis), depth_sentence(tree, path)};
}

step_picture level_step(const search_tree& tree, std::int16_t level) {
  const std::vector<node_id> on_level = nodes_on_level(tree, level);
  picture_emphasis emphasis;
  // Only the nodes are coloured, not the edges into them; a level without nodes leaves the picture
  // plain.
  for (node_id id : on_level) emphasis.node_colours[id] = emphasis_colour::level;
  return {std::move(emphasis), level_sentence(tree, level, on_level)};
}

step_picture clear_step() {
  return {picture_emphasis{}, clear_sentence()};
}
