/*
 * Turns a command's result into the one-line caption of its step frame. Each public function
 * starts with the command's name, then joins clauses built from node values, the recorded descent
 * or the deletion plan. The descents, plans and id lists come from the caller and hold node ids,
 * not values, so the ids must still name the same nodes in the tree passed in. Nothing here
 * searches or changes the tree. Long descents and lists are shortened, so a caption stays bounded
 * on a deep or wide tree.
 */
#include "picture/step_sentences.h"

#include <cstddef>
#include <string_view>

#include "runtime/number_text.h"

namespace {

// Comparisons named one by one before a long descent is shortened.
constexpr std::size_t comparisons_named = 16;
// Values named one by one before a list is shortened.
constexpr std::size_t values_named = 10;

// Takes 64 bits so that 16-bit values and list sizes go through the same formatting.
std::string number(std::int64_t n) {
  std::string text;
  append_decimal(text, n);
  return text;
}

// `id` must name a real node; callers rule out `none` first.
std::string value_of(const search_tree& tree, node_id id) {
  return number(tree.at(id).value);
}

// "add 35: " and the like.
std::string command(std::string_view keyword, std::int16_t value) {
  return std::string(keyword) + " " + number(value) + ": ";
}

// "35 < 50 go left" for the comparison with node `id`; `equal_goes_left` for an insertion.
std::string comparison(const search_tree& tree, std::int16_t value, node_id id,
                       bool equal_goes_left) {
  // With equal values an insertion still has to descend, so the text gives a direction; a find
  // ends there, and its caller appends ", found".
  const std::int16_t there = tree.at(id).value;
  const std::string sought = number(value) + " ";
  if (value > there) return sought + "> " + number(there) + " go right";
  if (value < there) return sought + "< " + number(there) + " go left";
  return sought + "= " + number(there) + (equal_goes_left ? " go left" : "");
}

// The comparisons of `path`, joined by commas; a long one keeps its first and last eight.
std::string comparisons(const search_tree& tree, std::int16_t value, const descent& path,
                        bool equal_goes_left) {
  const std::size_t count = path.compared.size();
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // At the ninth of more than 16 comparisons the middle is replaced by a count. With 20, entries
    // 0 to 7 are written, then "4 more comparisons", and `i` becomes 11 so that the loop's
    // increment resumes at 12, leaving the last eight.
    if (count > comparisons_named && i == comparisons_named / 2) {
      text += ", ... " + number(static_cast<std::int64_t>(count - comparisons_named)) +
              " more comparisons ...";
      i = count - comparisons_named / 2 - 1;
      continue;
    }
    if (i > 0) text += ", ";
    text += comparison(tree, value, path.compared[i], equal_goes_left);
  }
  return text;
}

// "20, 40 and 60", shortened to the first ten and "and N more".
std::string value_list(const search_tree& tree, const std::vector<node_id>& ids) {
  std::string text;
  const std::size_t shown = ids.size() > values_named ? values_named : ids.size();
  for (std::size_t i = 0; i < shown; ++i) {
    // " and " joins the last value only when the list is complete. Twelve ids give ten values
    // separated by commas, then " and 2 more" from below.
    if (i > 0) text += (i + 1 == shown && shown == ids.size()) ? " and " : ", ";
    text += value_of(tree, ids[i]);
  }
  if (shown < ids.size()) {
    text += " and " + number(static_cast<std::int64_t>(ids.size() - shown)) + " more";
  }
  return text;
}

// What moves up with the replacement: "; 22 moves up to where 25 was" and the like.
std::string moving_up_clause(const search_tree& tree, const deletion_plan& plan) {
  // Returning early also covers a plan without a replacement, whose value could not be looked up;
  // movers imply a replacement.
  if (plan.moving_up.empty()) return {};
  const std::string replacement = value_of(tree, plan.replacement);
  const bool one = plan.moving_up.size() == 1;
  const std::string movers = value_list(tree, plan.moving_up);
  // For these two kinds the replacement comes from deeper in a subtree, so the movers fill the
  // place it leaves. For the others it is already a child of the removed node and its own subtree
  // rises with it.
  if (plan.kind == kind_tag::right || plan.kind == kind_tag::leftmost) {
    return "; " + movers + (one ? " moves" : " move") + " up to where " + replacement + " was";
  }
  return "; " + movers + (one ? " moves" : " move") + " up a level with it";
}

// "30 has two children, so 35, the least value in its right subtree, takes its place": the
// textbook rules' reason, `which` naming the value they take.
std::string two_children(const std::string& removed, const std::string& replacement,
                         std::string_view which) {
  return removed + " has two children, so " + replacement + ", " + std::string(which) +
         ", takes its place";
}

// "the root 50" or "50".
std::string removed_name(const search_tree& tree, const deletion_plan& plan) {
  const std::string value = value_of(tree, plan.removed);
  return plan.removed == tree.root ? "the root " + value : value;
}

}  // namespace

std::string add_sentence(const search_tree& tree, std::int16_t value, const descent& before) {
  const std::string start = command("add", value);
  // Tests the earlier descent, not `tree.root`: the tree already holds the new node by now, so it
  // is never empty here.
  if (before.compared.empty())
    return start + "the tree is empty, so " + number(value) + " becomes the root";
  return start + comparisons(tree, value, before, true) + ": empty, so " + number(value) +
         " hangs there";
}

std::string find_sentence(const search_tree& tree, std::int16_t value, const descent& searched) {
  const std::string start = command("find", value);
  // An empty descent means there was no root to compare with, so the ": empty" ending, which
  // follows a last comparison, would not fit.
  if (searched.compared.empty()) return start + "the tree is empty, not found";
  const std::string steps = comparisons(tree, value, searched, false);
  return start + steps + (searched.found ? ", found" : ": empty, not found");
}

// The checks run from no tree, to no such node, to no replacement, and each guards the lookups
// after it: `plan.removed` and `plan.replacement` are read as nodes only once they are known not
// to be `none`.
std::string deletion_sentence(const search_tree& tree, std::int16_t value,
                              const deletion_plan& plan) {
  const std::string start = command("del", value);
  if (tree.root == none) return start + "the tree is empty, nothing is deleted";
  if (plan.removed == none) {
    return start + comparisons(tree, value, plan.searched, false) + ": empty, " + number(value) +
           " is not in the tree, nothing is deleted";
  }
  const std::string removed = removed_name(tree, plan);
  if (plan.replacement == none) return start + removed + " has no children, so it is just removed";
  const std::string replacement = value_of(tree, plan.replacement);
  // Under this rule a left child is enough for the replacement to come from the left subtree, even
  // when there is no right child. Saying "has two children" could then be untrue, so the classic
  // wording mentions only the left side.
  const bool classic = tree.rule == deletion_rule::left_rightmost;
  std::string why;
  switch (plan.kind) {
    case kind_tag::right_clear:
      why = classic ? removed + " has a left child, " + replacement + ", with no right child, so " +
                          replacement + ", the greatest value in its left subtree, takes its place"
                    : two_children(removed, replacement, "the greatest value in its left subtree");
      break;
    case kind_tag::right:
      why = classic ? removed + " has a left subtree, so " + replacement +
                          ", the greatest value in it, takes its place"
                    : two_children(removed, replacement, "the greatest value in its left subtree");
      break;
    case kind_tag::left_clear:
    case kind_tag::leftmost:
      why = two_children(removed, replacement, "the least value in its right subtree");
      break;
    case kind_tag::left_child:
      why = removed + " has no right child, so its left child " + replacement + " takes its place";
      break;
    // The remaining case is a node with only a right child, which simply moves up.
    default:
      why = removed + " has no left child, so its right child " + replacement + " takes its place";
      break;
  }
  return start + why + moving_up_clause(tree, plan);
}

// The removed value is written from `value`, since its node is no longer in the tree; only the
// replacement is looked up, by the id it had in the plan.
std::string deleted_sentence(const search_tree& tree, std::int16_t value,
                             const deletion_plan& plan) {
  const std::string start = command("del", value);
  if (plan.replacement == none) {
    return start + number(value) + " is gone" +
           (tree.root == none ? ", and the tree is empty" : "");
  }
  const std::string replacement = value_of(tree, plan.replacement);
  return start + number(value) + " is gone and " + replacement + " stands in its place" +
         (plan.replacement == tree.root ? " as the root" : "");
}

std::string walk_sentence(const search_tree& tree, walk_order order) {
  const std::string start = order == walk_order::lkp ? "LKP: " : "KLP: ";
  if (tree.root == none) return start + "the tree is empty, there is nothing to list";
  if (order == walk_order::lkp) {
    return start +
           "each node is visited after its left subtree and before its right subtree, so the "
           "values come out in ascending order; the numbers give the order of the visits";
  }
  return start +
         "each node is visited before its left subtree, and that before its right subtree, so "
         "every node comes before the nodes below it; the numbers give the order of the visits";
}

std::string depth_sentence(const search_tree& tree, const std::vector<node_id>& path) {
  if (path.empty()) return "deep: the tree is empty, it has no levels";
  // The path has one node on each level, so its length is the number of levels: a lone root gives
  // 1, although that root is on level 0.
  const std::int64_t levels = static_cast<std::int64_t>(path.size());
  return "deep: the tree has " + number(levels) + (levels == 1 ? " level" : " levels") +
         ", as the path " + value_list(tree, path) + " to the leftmost of its deepest nodes shows";
}

std::string level_sentence(const search_tree& tree, std::int16_t level,
                           const std::vector<node_id>& on_level) {
  const std::string start = command("level", level);
  const std::string which = "level " + number(level) + " (the root is on level 0)";
  // A level below the deepest node arrives here as an empty list, and the reminder that the root
  // is level 0 explains the numbering.
  if (on_level.empty()) return start + "no node is on " + which;
  const bool one = on_level.size() == 1;
  return start + number(static_cast<std::int64_t>(on_level.size())) +
         (one ? " node is on " : " nodes are on ") + which + ": " + value_list(tree, on_level);
}

std::string clear_sentence() {
  return "clear: every node is released, so the tree is empty";
}
