#include "tree/walks.h"

#include <charconv>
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
// The values a walk may hold while it waits for its turn to be written. A walk that holds this
// many pauses, so the listing of any tree needs at most this much for each walk.
constexpr std::size_t held_values_limit = std::size_t{1} << 18;

// One piece of the pre-order: a node of the top levels, or the whole subtree below `root`.
struct klp_piece {
  node_id root;
  bool whole_subtree;
};

// One walk of a subtree: where it stands (none when done) and the values it met before its
// turn to be written came.
struct klp_walk {
  node_id top;
  node_id at;
  std::vector<std::int16_t> held;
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

// The walks of a pre-order listing and where its writing stands.
class klp_listing {
 public:
  klp_listing(const search_tree& tree, node_id subtree, output_sink* sink, std::int64_t& counter)
      : tree_(tree), sink_(sink), counter_(counter) {
    plan_pieces(tree, subtree, 0, pieces_);
    for (const klp_piece& piece : pieces_) {
      if (piece.whole_subtree) walks_.push_back({piece.root, piece.root, {}});
    }
  }

  // Walks every subtree to its end and writes the pieces in order.
  void run() {
    write_top_nodes();
    while (lead_ < walks_.size()) {
      step_every_walk();
      while (lead_ < walks_.size() && walks_[lead_].at == none) next_lead();
    }
  }

 private:
  // The walk being written takes steps always; the others while they may hold more values.
  bool may_step(std::size_t i) const {
    const klp_walk& walk = walks_[i];
    return walk.at != none &&
           (i == lead_ || sink_ == nullptr || walk.held.size() < held_values_limit);
  }

  // One step of each walk that may take one. Every read of the round is asked for before any
  // is used: a test on a node that has not arrived would otherwise hold back the reads behind.
  void step_every_walk() {
    for (std::size_t i = lead_; i < walks_.size(); ++i) {
      if (may_step(i)) __builtin_prefetch(&tree_.at(walks_[i].at));
    }
    for (std::size_t i = lead_; i < walks_.size(); ++i) {
      if (!may_step(i)) continue;
      klp_walk& walk = walks_[i];
      ++counter_;
      std::int16_t value = tree_.at(walk.at).value;
      if (sink_ != nullptr) {
        if (i == lead_) {
          write_value(*sink_, value);
        } else {
          walk.held.push_back(value);
        }
      }
      walk.at = next_in_pre_order(tree_, walk.top, walk.at);
    }
  }

  // Writes the nodes of the top levels up to the next whole subtree.
  void write_top_nodes() {
    while (next_piece_ < pieces_.size() && !pieces_[next_piece_].whole_subtree) {
      ++counter_;
      if (sink_ != nullptr) write_value(*sink_, tree_.at(pieces_[next_piece_].root).value);
      ++next_piece_;
    }
  }

  // The walk being written has ended: the nodes after its subtree follow, then the next walk,
  // first with what it holds.
  void next_lead() {
    ++next_piece_;
    write_top_nodes();
    ++lead_;
    if (lead_ == walks_.size()) return;
    std::vector<std::int16_t> held;
    held.swap(walks_[lead_].held);
    if (sink_ != nullptr) {
      for (std::int16_t value : held) write_value(*sink_, value);
    }
  }

  const search_tree& tree_;
  output_sink* sink_;
  std::int64_t& counter_;
  std::vector<klp_piece> pieces_;
  std::vector<klp_walk> walks_;
  std::size_t next_piece_ = 0;  // the first piece not yet written
  std::size_t lead_ = 0;        // the walk being written
};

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
  output_sink* sink = print ? &report_sink(interactive, result_file) : nullptr;
  klp_listing(tree_root, subtree, sink, counter).run();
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
