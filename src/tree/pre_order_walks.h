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

constexpr int split_depth = 4;
// The values a walk may hold while it waits for its turn to be handed on. A walk that holds
// this many pauses, so the walk of any tree needs at most this much for each walk.
constexpr std::size_t held_values_limit = std::size_t{1} << 18;

// One piece of the pre-order: a node of the top levels, or the whole subtree below `root`.
struct klp_piece {
  node_id root;
  bool whole_subtree;
};

// One walk of a subtree: where it stands (none when done) and the values it met before its
// turn to be handed on came.
struct klp_walk {
  node_id at;
  pending_subtrees pending;
  std::vector<std::int16_t> held;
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

 public:
  pre_order_walks(const search_tree& tree, node_id subtree, std::remove_reference_t<Visit>* visit,
                  std::int64_t* counter = nullptr)
      : tree_(tree), visit_(visit), counter_(counter) {
    walk_detail::plan_pieces(tree, subtree, 0, pieces_);
    for (const walk_detail::klp_piece& piece : pieces_) {
      if (!piece.whole_subtree) continue;
      stepping_.push_back(static_cast<std::uint32_t>(walks_.size()));
      walks_.push_back({piece.root, {}, {}});
    }
  }

  // Walks every subtree to its end and hands the pieces on in order.
  void run() {
    hand_on_top_nodes();
    while (lead_ < walks_.size()) {
      step_every_walk();
      while (lead_ < walks_.size() && walks_[lead_].at == none) next_lead();
    }
  }

 private:
  void met(std::int16_t value) {
    if constexpr (hands_values) {
      (*visit_)(value);
    } else {
      ++*counter_;
    }
  }

  // The walk being handed on takes steps always; the others while they may hold more values.
  bool may_step(std::size_t i) const {
    return i == lead_ || !hands_values || walks_[i].held.size() < walk_detail::held_values_limit;
  }

  // One step of each walk that may take one. Every read of the round is asked for before any
  // is used: a test on a node that has not arrived would otherwise hold back the reads behind.
  // Walks that have ended leave the round, so that the last, longest walks cost no more than
  // they take.
  void step_every_walk() {
    for (std::uint32_t i : stepping_) {
      if (may_step(i)) __builtin_prefetch(&tree_.at(walks_[i].at));
    }
    std::size_t still_stepping = 0;
    for (std::uint32_t i : stepping_) {
      walk_detail::klp_walk& walk = walks_[i];
      if (may_step(i)) {
        std::int16_t value = tree_.at(walk.at).value;
        if (!hands_values || i == lead_) {
          met(value);
        } else {
          walk.held.push_back(value);
        }
        walk.at = walk_detail::next_in_pre_order(tree_, walk.pending, walk.at);
      }
      if (walk.at != none) stepping_[still_stepping++] = i;
    }
    stepping_.resize(still_stepping);
  }

  // Hands on the nodes of the top levels up to the next whole subtree.
  void hand_on_top_nodes() {
    while (next_piece_ < pieces_.size() && !pieces_[next_piece_].whole_subtree) {
      met(tree_.at(pieces_[next_piece_].root).value);
      ++next_piece_;
    }
  }

  // The walk being handed on has ended: the nodes after its subtree follow, then the next
  // walk, first with what it holds.
  void next_lead() {
    ++next_piece_;
    hand_on_top_nodes();
    ++lead_;
    if (lead_ == walks_.size()) return;
    std::vector<std::int16_t> held;
    held.swap(walks_[lead_].held);
    for (std::int16_t value : held) met(value);
  }

  const search_tree& tree_;
  std::remove_reference_t<Visit>* visit_;
  std::int64_t* counter_;
  std::vector<walk_detail::klp_piece> pieces_;
  std::vector<walk_detail::klp_walk> walks_;
  std::vector<std::uint32_t> stepping_;  // the walks that have not ended, by number
  std::size_t next_piece_ = 0;           // the first piece not yet handed on
  std::size_t lead_ = 0;                 // the walk being handed on
};
