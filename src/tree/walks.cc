#include "tree/walks.h"

#include <charconv>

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
  // Each value is written as it is met, so the listing needs no memory of its own, however
  // large the tree.
  output_sink* sink = print ? &report_sink(interactive, result_file) : nullptr;
  for (node_id n = subtree; n != none; n = next_in_pre_order(tree_root, subtree, n)) {
    ++counter;
    if (sink != nullptr) write_value(*sink, tree_root.at(n).value);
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
