// The pre-order of a subtree, walked as several walks side by side. The pre-order is cut into
// the nodes of the top levels, each handed on its own, and the subtrees below them. The
// subtrees are walked side by side, one step of each in turn: their nodes lie scattered in
// memory, and the reads of several walks overlap where those of a single walk would wait for
// one another. tree/walks.h is the way in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tree/search_tree.h"

// The visitor of a walk that only counts its nodes: no value is handed on or held.
struct counting_only {
  void operator()(std::int16_t) const {}
};

namespace walk_detail {

// The right subtrees a walk has passed over on its way down, still to be walked: the newest
// ones on a small stack of their own, so that the walk takes the next from there instead of
// climbing back through the parent links, a read of memory for every level it climbs. Only
// how many there are is kept beyond the stack's room; when the stack has run dry, the walk
// climbs to the next of them as before, so a walk needs this room whatever the tree's depth.
struct pending_subtrees {
  static constexpr std::uint32_t room = 64;  // a power of two
  std::uint32_t count = 0;                   // all subtrees still to be walked
  std::uint32_t kept_from = 0;               // the stack holds those from this number on
  node_id kept[room];
};

// The next node after `n` in pre-order, none after the walk's last. Every read the step makes
// is of the node `n` itself, and its right child is asked for from memory when it is passed
// over, so that it has arrived when the walk comes back to it.
inline node_id next_in_pre_order(const search_tree& tree, pending_subtrees& pending, node_id n) {
  const node& at = tree.at(n);
  const node_id left = at.left;
  const node_id right = at.right;
  if (left != none) {
    if (right != none) {
      __builtin_prefetch(&tree.at(right));
      pending.kept[pending.count & (pending_subtrees::room - 1)] = right;
      ++pending.count;
      if (pending.count - pending.kept_from > pending_subtrees::room) ++pending.kept_from;
    }
    return left;
  }
  if (right != none) return right;
  if (pending.count == 0) return none;
  --pending.count;
  if (pending.count >= pending.kept_from) {
    return pending.kept[pending.count & (pending_subtrees::room - 1)];
  }
  // The stack has run dry: climb to the first ancestor whose right subtree is still to come.
  // The subtrees below this one in the count lie further up, so the stack starts afresh.
  pending.kept_from = pending.count;
  for (;;) {
    node_id parent = tree.at(n).parent;
    const node& p = tree.at(parent);
    if (p.left == n && p.right != none) return p.right;
    n = parent;
  }
}

// The right subtree highest up that a walk has still to walk, taken from it for a walk of its
// own: it is the walk's last piece, so the walk ends where it would have begun it. Only while
// the walk's stack holds all it has passed over (none was lost for room), so the subtree is
// known without a climb. The walk's count no longer holds it, so it never climbs to it either.
inline bool take_last_subtree(pending_subtrees& pending, node_id& taken) {
  if (pending.count == 0 || pending.kept_from != 0) return false;
  taken = pending.kept[0];
  for (std::uint32_t i = 1; i < pending.count; ++i) pending.kept[i - 1] = pending.kept[i];
  --pending.count;
  return true;
}

constexpr int split_depth = 4;
// While fewer walks than this are under way, walks hand the last of their pending subtrees to
// new walks: the top levels' subtrees differ widely in size, and a large one would otherwise
// be walked alone, waiting on every node. No more are ever under way than this or the number
// of the top levels' subtrees, whichever is more.
constexpr std::size_t walks_wanted = 16;
// The values a part may hold while it waits for its turn to be handed on. A walk whose part
// holds this many pauses, so the walk of any tree needs at most this much for each walk.
constexpr std::size_t held_values_limit = std::size_t{1} << 18;
constexpr std::uint32_t no_part = UINT32_MAX;

// One piece of the pre-order: a node of the top levels, or the whole subtree below `root`
// (the first of the parts that walking it comes to).
struct klp_piece {
  node_id root;
  bool whole_subtree;
  std::uint32_t part = no_part;
};

// A run of the pre-order that one walk walks: the values met before its turn to be handed on
// came, whether the walk has ended, and the part of the subtree taken from the walk, which
// follows it.
struct klp_part {
  std::vector<std::int16_t> held;
  std::uint32_t followed_by = no_part;
  bool ended = false;
};

// One walk under way: where it stands, what it has passed over, and the part it walks.
struct klp_walk {
  node_id at;
  std::uint32_t part;
  pending_subtrees pending;
};

// The pieces of the pre-order of the subtree below `n`, which is on level `depth` of the walk.
inline void plan_pieces(const search_tree& tree, node_id n, int depth,
                        std::vector<klp_piece>& pieces) {
  if (depth == split_depth) {
    pieces.push_back({n, true});
    return;
  }
  pieces.push_back({n, false});
  const node& at = tree.at(n);
  if (at.left != none) plan_pieces(tree, at.left, depth + 1, pieces);
  if (at.right != none) plan_pieces(tree, at.right, depth + 1, pieces);
}

}  // namespace walk_detail

// The walks of one pre-order and where handing the values on stands. With `counting_only`
// the walks hold nothing and only add 1 to the counter for every node.
template <typename Visit>
class pre_order_walks {
  static constexpr bool hands_values = !std::is_same_v<std::remove_cvref_t<Visit>, counting_only>;
  using part_number = std::uint32_t;

 public:
  pre_order_walks(const search_tree& tree, node_id subtree, std::remove_reference_t<Visit>* visit,
                  std::int64_t* counter = nullptr)
      : tree_(tree), visit_(visit), counter_(counter) {
    walk_detail::plan_pieces(tree, subtree, 0, pieces_);
    for (walk_detail::klp_piece& piece : pieces_) {
      if (piece.whole_subtree) piece.part = start_walk(piece.root);
    }
  }

  // Walks every subtree to its end and hands the pieces on in order.
  void run() {
    hand_on_top_nodes();
    if (next_piece_ == pieces_.size()) return;
    lead_ = pieces_[next_piece_].part;
    while (lead_ != walk_detail::no_part) {
      if (walks_.size() < walk_detail::walks_wanted) split_walks();
      step_every_walk();
      while (lead_ != walk_detail::no_part && parts_[lead_].ended) next_lead();
    }
  }

 private:
  // A new part, walked by a new walk from `root`.
  part_number start_walk(node_id root) {
    const auto part = static_cast<part_number>(parts_.size());
    parts_.emplace_back();
    walks_.push_back({root, part, {}});
    __builtin_prefetch(&tree_.at(root));
    return part;
  }

  // Gives walks under way the subtrees they would walk last, while too few are under way.
  void split_walks() {
    for (std::size_t i = 0; i < walks_.size() && walks_.size() < walk_detail::walks_wanted; ++i) {
      node_id taken;
      if (!walk_detail::take_last_subtree(walks_[i].pending, taken)) continue;
      const part_number from = walks_[i].part;
      const part_number fresh = start_walk(taken);
      parts_[fresh].followed_by = parts_[from].followed_by;
      parts_[from].followed_by = fresh;
    }
  }

  void met(std::int16_t value) {
    if constexpr (hands_values) {
      (*visit_)(value);
    } else {
      ++*counter_;
    }
  }

  // The walk being handed on takes steps always; the others while they may hold more values.
  bool may_step(part_number part) const {
    return part == lead_ || !hands_values ||
           parts_[part].held.size() < walk_detail::held_values_limit;
  }

  // One step of each walk that may take one; each asks for its next node from memory at once,
  // so that the node has a whole round to arrive. Walks that have ended leave the round, so
  // that the last, longest walks cost no more than they take.
  void step_every_walk() {
    std::size_t still_stepping = 0;
    for (std::size_t i = 0; i < walks_.size(); ++i) {
      walk_detail::klp_walk& walk = walks_[i];
      if (may_step(walk.part)) {
        std::int16_t value = tree_.at(walk.at).value;
        if (!hands_values || walk.part == lead_) {
          met(value);
        } else {
          parts_[walk.part].held.push_back(value);
        }
        walk.at = walk_detail::next_in_pre_order(tree_, walk.pending, walk.at);
        if (walk.at == none) {
          parts_[walk.part].ended = true;
          continue;
        }
        __builtin_prefetch(&tree_.at(walk.at));
      }
      if (still_stepping != i) walks_[still_stepping] = walk;
      ++still_stepping;
    }
    walks_.resize(still_stepping);
  }

  // Hands on the nodes of the top levels up to the next whole subtree.
  void hand_on_top_nodes() {
    while (next_piece_ < pieces_.size() && !pieces_[next_piece_].whole_subtree) {
      met(tree_.at(pieces_[next_piece_].root).value);
      ++next_piece_;
    }
  }

  // The part being handed on has ended: the part of the subtree taken from its walk follows,
  // or else the nodes after its piece and the next piece's first part, each first with what
  // it holds.
  void next_lead() {
    const part_number followed_by = parts_[lead_].followed_by;
    if (followed_by != walk_detail::no_part) {
      lead_ = followed_by;
    } else {
      ++next_piece_;
      hand_on_top_nodes();
      if (next_piece_ == pieces_.size()) {
        lead_ = walk_detail::no_part;
        return;
      }
      lead_ = pieces_[next_piece_].part;
    }
    std::vector<std::int16_t> held;
    held.swap(parts_[lead_].held);
    for (std::int16_t value : held) met(value);
  }

  const search_tree& tree_;
  std::remove_reference_t<Visit>* visit_;
  std::int64_t* counter_;
  std::vector<walk_detail::klp_piece> pieces_;
  std::vector<walk_detail::klp_part> parts_;
  std::vector<walk_detail::klp_walk> walks_;  // the walks under way
  std::size_t next_piece_ = 0;                // the first piece not yet handed on
  part_number lead_ = walk_detail::no_part;   // the part being handed on
};
