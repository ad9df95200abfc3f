/*
 * Turns a deletion rule into the texts that state it in an exercise, and finds the rule again in
 * an exercise's text. Writing and reading share one prefix, so a header made here is recognised on
 * the way back. The classic rule is the fallback: its lines are returned after the switch, and it
 * is the result when no comment line at the top names a rule.
 */
#include "modes/exercise/exercise_rule.h"

namespace {

// The leading "# " belongs to the prefix because the reader matches whole lines; rule_header_text
// cuts those two characters off.
constexpr std::string_view rule_prefix = "# Deletion rule: ";

constexpr std::string_view classic_lines[] = {
    "  del N    remove the node holding N; what takes its place:",
    "           - a leaf: nothing;",
    "           - a node with a left child: the rightmost node of its left subtree",
    "             (the left child, then right children as far as they go); that",
    "             node's own left subtree takes the place it leaves;",
    "           - a node with only a right child: that child, with its subtrees",
};

constexpr std::string_view predecessor_lines[] = {
    "  del N    remove the node holding N; what takes its place:",
    "           - a leaf: nothing;",
    "           - a node with one child: that child, with its subtrees;",
    "           - a node with two children: its in-order predecessor, the rightmost",
    "             node of its left subtree (the left child, then right children as",
    "             far as they go); that node's own left subtree takes the place it",
    "             leaves",
};

constexpr std::string_view successor_lines[] = {
    "  del N    remove the node holding N; what takes its place:",
    "           - a leaf: nothing;",
    "           - a node with one child: that child, with its subtrees;",
    "           - a node with two children: its in-order successor, the leftmost",
    "             node of its right subtree (the right child, then left children as",
    "             far as they go); that node's own right subtree takes the place it",
    "             leaves",
};

}  // namespace

std::string rule_header_text(deletion_rule rule) {
  return std::string(rule_prefix.substr(2)) + std::string(deletion_rule_word(rule));
}

std::span<const std::string_view> deletion_rule_lines(deletion_rule rule) {
  switch (rule) {
    case deletion_rule::predecessor:
      return predecessor_lines;
    case deletion_rule::successor:
      return successor_lines;
    case deletion_rule::left_rightmost:
      break;
  }
  return classic_lines;
}

// In "# Deletion rule: successor" `end` is 26 and the prefix takes 17 characters, which leaves
// "successor" to look up. The first matching line decides, even when its word is unknown.
std::optional<deletion_rule> rule_of_exercise_header(std::string_view text) {
  while (!text.empty() && text.front() == '#') {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (line.starts_with(rule_prefix)) return deletion_rule_named(line.substr(rule_prefix.size()));
    // The text ends without a line end here, and npos is no length that remove_prefix could take.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  }
  return deletion_rule::left_rightmost;
}
