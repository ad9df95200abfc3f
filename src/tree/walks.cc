#include "tree/walks.h"

#include <charconv>
#include <deque>
#include <vector>

#include "runtime/console.h"
#include "tree/report.h"

namespace {

// Writes `value` in decimal and one blank.
void write_value(output_sink& sink, std::int16_t value) {
  char text[8];
  char* end = std::to_chars(text, text + sizeof text, value).ptr;
  *end++ = ' ';
  sink.write(std::string_view(text, static_cast<std::size_t>(end - text)));
}

node_id leftmost(const search_tree& tree, node_id n) {
  while (tree.at(n).left != none) n = tree.at(n).left;
  return n;
}

// The next node after `n` in the pre-order of the subtree below `top`, none after its last.
// The walk climbs back up through the parent links, so it needs no stack.
node_id next_in_pre_order(const search_tree& tree, node_id top, node_id n) {
  const node& at = tree.at(n);
  if (at.left != none) return at.left;
  if (at.right != none) return at.right;
  // Climb to the first ancestor whose right subtree is still to come.
  for (;;) {
    if (n == top) return none;
    node_id parent = tree.at(n).parent;
    const node& p = tree.at(parent);
    if (p.left == n && p.right != none) return p.right;
    n = parent;
  }
}

// The pre-order is cut into the nodes of the top levels, each written on its own, and the
// subtrees below them. The subtrees are walked side by side, one step of each in turn: their
// nodes lie scattered in memory, and the reads of several walks overlap where those of a
// single walk would wait for one another.
constexpr int split_depth = 4;

// One piece of the pre-order: a node of the top levels, or the whole subtree below `root`.
struct klp_piece {
  node_id root;
  bool whole_subtree;
};

// One walk of a subtree: where it stands (none when done) and the values met so far, kept in
// blocks that are never copied as they grow.
struct klp_cursor {
  node_id top;
  node_id at;
  std::deque<std::int16_t> values;
};

// The pieces of the pre-order of the subtree below `n`, which is on level `depth` of the walk.
void plan_pieces(const search_tree& tree, node_id n, int depth, std::vector<klp_piece>& pieces) {
  if (depth == split_depth) {
    pieces.push_back({n, true});
    return;
  }
  pieces.push_back({n, false});
  const node& at = tree.at(n);
  if (at.left != none) plan_pieces(tree, at.left, depth + 1, pieces);
  if (at.right != none) plan_pieces(tree, at.right, depth + 1, pieces);
}

// Walks every cursor to its end, one step of each in turn, keeping the values when `keep` is
// on; returns the number of nodes met.
std::int64_t walk_side_by_side(const search_tree& tree, std::vector<klp_cursor>& cursors,
                               bool keep) {
  std::int64_t met = 0;
  for (bool busy = true; busy;) {
    busy = false;
    // Every read of the round is asked for before any is used: a test on a node that has not
    // arrived would otherwise hold back the reads behind it.
    for (const klp_cursor& c : cursors) {
      if (c.at != none) __builtin_prefetch(&tree.at(c.at));
    }
    for (klp_cursor& c : cursors) {
      if (c.at == none) continue;
      busy = true;
      ++met;
      if (keep) c.values.push_back(tree.at(c.at).value);
      c.at = next_in_pre_order(tree, c.top, c.at);
    }
  }
  return met;
}

// The in-order of the whole tree is its values in ascending order, each as often as nodes
// hold it, so it is read from the index without visiting a node.
void write_sorted(const value_index& index, output_sink& sink) {
  std::int16_t value = INT16_MIN;
  while (index.find_at_or_above(value, value)) {
    char text[8];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    *end++ = ' ';
    std::string_view written(text, static_cast<std::size_t>(end - text));
    for (std::uint32_t left = index.count(value); left > 0; --left) sink.write(written);
    if (value == INT16_MAX) break;
    ++value;
  }
}

// The listing of a whole tree, either walk; the empty tree has its own report.
template <typename Walk>
void list_tree(const search_tree& tree, bool interactive, text_file& result_file, Walk walk) {
  if (tree.root == none) {
    if (interactive) {
      console_write_line("Derevo pustoe. Press enter");
      wait_for_enter();
    } else {
      write_line_end(result_file);
    }
    return;
  }
  walk();
  if (interactive) {
    wait_for_enter();
  } else {
    write_line_end(result_file);
  }
}

}  // namespace

void walk_lkp(const search_tree& tree_root, node_id subtree, bool interactive,
              text_file& result_file) {
  if (subtree == none) return;
  output_sink& sink = report_sink(interactive, result_file);
  if (subtree == tree_root.root) {
    write_sorted(tree_root.index, sink);
    return;
  }
  node_id current = leftmost(tree_root, subtree);
  for (;;) {
    const node& n = tree_root.at(current);
    write_value(sink, n.value);
    if (n.right != none) {
      current = leftmost(tree_root, n.right);
      continue;
    }
    // Climb while coming up from a right subtree; the first parent reached from its left
    // comes next in in-order.
    for (;;) {
      if (current == subtree) return;
      node_id parent = tree_root.at(current).parent;
      bool from_left = tree_root.at(parent).left == current;
      current = parent;
      if (from_left) break;
    }
  }
}

void walk_klp(const search_tree& tree_root, node_id subtree, bool interactive,
              text_file& result_file, bool print, std::int64_t& counter) {
  if (subtree == none) return;
  std::vector<klp_piece> pieces;
  plan_pieces(tree_root, subtree, 0, pieces);
  std::vector<klp_cursor> cursors;
  for (const klp_piece& piece : pieces) {
    if (piece.whole_subtree) cursors.push_back({piece.root, piece.root, {}});
  }
  counter += static_cast<std::int64_t>(pieces.size() - cursors.size());
  counter += walk_side_by_side(tree_root, cursors, print);
  if (!print) return;
  output_sink& sink = report_sink(interactive, result_file);
  auto cursor = cursors.begin();
  for (const klp_piece& piece : pieces) {
    if (!piece.whole_subtree) {
      write_value(sink, tree_root.at(piece.root).value);
      continue;
    }
    for (std::int16_t value : cursor->values) write_value(sink, value);
    ++cursor;
  }
}

void list_lkp(const search_tree& tree_root, bool interactive, text_file& result_file) {
  list_tree(tree_root, interactive, result_file,
            [&] { walk_lkp(tree_root, tree_root.root, interactive, result_file); });
}

void list_klp(const search_tree& tree_root, bool interactive, text_file& result_file) {
  std::int64_t counter = 0;
  list_tree(tree_root, interactive, result_file,
            [&] { walk_klp(tree_root, tree_root.root, interactive, result_file, true, counter); });
}
