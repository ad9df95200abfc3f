#include "modes/exercise/quiz_maker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "modes/exercise/captured_command.h"
#include "modes/exercise/exercise_rule.h"
#include "modes/exercise/number_stream.h"
#include "modes/operations/add_and_clear.h"
#include "modes/operations/search_and_deletion.h"
#include "runtime/number_text.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/search.h"

namespace {

// How the place of a removed node is filled; also the order in which deletions are chosen to
// show them, when there are fewer deletions than ways. Under the successor rule `right` and
// `right_clear` stand for their mirror images: the leftmost node of the right subtree, below
// the right child, and the right child that has no left child.
enum class removal_kind {
  leaf,         // no child: nothing takes its place
  right,        // the rightmost node of its left subtree, below the left child
  right_clear,  // its left child, which has no right child
  left,         // its right child, which it has alone
  left_child,   // under the textbook rules: its left child, which it has alone
};

// How many kinds `rule` tells apart: the textbook rules treat a lone left child as a kind of
// its own.
std::size_t removal_kinds_of(deletion_rule rule) {
  return rule == deletion_rule::left_rightmost ? 4 : 5;
}

// How many trees the search for the deletions may build: enough to try every choice of three
// deletions from ten values, and a bound on the time any exercise takes to make (well under a
// second for 199 values).
constexpr int search_budget = 4000;

// The flag of `kind` in a set of shown kinds.
unsigned kind_bit(removal_kind kind) {
  return 1u << static_cast<unsigned>(kind);
}

// The tree of an exercise, built afresh for every choice the search weighs: the store keeps
// its memory across clears, so a rebuild costs only the adds.
struct scratch_tree {
  search_tree tree;
  result_capture capture;
};

// Clears the tree, adds `values` in order and deletes `deleted` in order.
void rebuild(scratch_tree& scratch, const std::vector<std::int16_t>& values,
             const std::vector<std::int16_t>& deleted) {
  const bool interactive = false;
  clear_tree(scratch.tree, interactive, scratch.capture.file);
  for (std::int16_t value : values)
    add_value(scratch.tree, interactive, value, scratch.capture.file);
  for (std::int16_t value : deleted)
    delete_value(value, scratch.tree, interactive, scratch.capture.file);
  // The result lines ("ok" every one) are not wanted.
  scratch.capture.line.clear();
  scratch.capture.file.sink->move_written_to(scratch.capture.line);
}

// How deleting `value`, which the tree holds, fills its place.
removal_kind removal_of(const search_tree& tree, std::int16_t value) {
  node_id parent = none;
  direction_tag direction = direction_tag::empty;
  node_id located = locate_for_deletion(tree, value, parent, direction);
  node_id replacement_parent = none;
  kind_tag kind = kind_tag::unset;
  if (pick_replacement(tree, located, replacement_parent, kind) == none) return removal_kind::leaf;
  switch (kind) {
    case kind_tag::right:
    case kind_tag::leftmost:
      return removal_kind::right;
    case kind_tag::right_clear:
    case kind_tag::left_clear:
      return removal_kind::right_clear;
    case kind_tag::left_child:
      return removal_kind::left_child;
    default:
      return removal_kind::left;
  }
}

// The values of `values` that `deleted` leaves, in the order they were added.
std::vector<std::int16_t> remaining(const std::vector<std::int16_t>& values,
                                    const std::vector<std::int16_t>& deleted) {
  std::vector<std::int16_t> left_over;
  for (std::int16_t value : values) {
    if (std::find(deleted.begin(), deleted.end(), value) == deleted.end())
      left_over.push_back(value);
  }
  return left_over;
}

// Puts `items` in a random order (Fisher-Yates from the back).
template <typename T>
void shuffle(std::vector<T>& items, number_stream& stream) {
  for (std::size_t i = items.size(); i > 1; --i) {
    std::size_t j = static_cast<std::size_t>(stream.below(i));
    std::swap(items[i - 1], items[j]);
  }
}

// How good a set of shown kinds is: more kinds first, then the kinds earlier in removal_kind.
int coverage_score(unsigned shown, std::size_t removal_kinds) {
  int earlier = 0;
  for (std::size_t k = 0; k < removal_kinds; ++k) {
    if (shown & (1u << k)) earlier |= 1 << (removal_kinds - 1 - k);
  }
  return std::popcount(shown) * 16 + earlier;
}

// The search for deletions that show as many kinds as the tree allows: depth first over the
// values still held, values of a kind not yet shown first, in a random order. A deletion that
// shows nothing new is tried too, since it can make a kind appear.
struct deletion_search {
  const std::vector<std::int16_t>& values;
  std::size_t length;  // how many deletions to choose
  number_stream& stream;
  scratch_tree& scratch;
  int budget = search_budget;
  int best_score = -1;
  int highest_score = 0;
  std::vector<std::int16_t> best;
  std::vector<std::int16_t> chosen;

  bool done() const { return best_score == highest_score || budget == 0; }

  void search(unsigned shown) {
    const std::size_t removal_kinds = removal_kinds_of(scratch.tree.rule);
    if (int score = coverage_score(shown, removal_kinds); score > best_score) {
      best_score = score;
      best = chosen;
    }
    if (done() || chosen.size() == length) return;
    --budget;
    rebuild(scratch, values, chosen);
    std::vector<std::int16_t> held = remaining(values, chosen);
    shuffle(held, stream);
    std::vector<std::pair<std::int16_t, removal_kind>> candidates;
    for (std::int16_t value : held) candidates.emplace_back(value, removal_of(scratch.tree, value));
    // New kinds in the order of removal_kind, then the rest; the shuffle decides within each.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
      auto rank = [&](removal_kind kind) {
        return (shown & kind_bit(kind)) ? removal_kinds : static_cast<std::size_t>(kind);
      };
      return rank(a.second) < rank(b.second);
    });
    for (const auto& [value, kind] : candidates) {
      chosen.push_back(value);
      search(shown | kind_bit(kind));
      chosen.pop_back();
      if (done()) return;
    }
  }
};

// The best score any tree allows with `length` deletions: that many kinds, the earliest ones.
int highest_possible_score(std::size_t length, std::size_t removal_kinds) {
  unsigned shown = 0;
  for (std::size_t k = 0; k < std::min(length, removal_kinds); ++k) shown |= 1u << k;
  return coverage_score(shown, removal_kinds);
}

// Chooses the deletions: first those that show the kinds, then random values still held.
std::vector<std::int16_t> choose_deletions(const std::vector<std::int16_t>& values,
                                           std::size_t count, number_stream& stream,
                                           scratch_tree& scratch) {
  const int highest = highest_possible_score(count, removal_kinds_of(scratch.tree.rule));
  deletion_search search{values, count, stream, scratch, search_budget, -1, highest, {}, {}};
  search.search(0);
  std::vector<std::int16_t> deleted = search.best;
  while (deleted.size() < count) {
    std::vector<std::int16_t> held = remaining(values, deleted);
    deleted.push_back(held[static_cast<std::size_t>(stream.below(held.size()))]);
  }
  return deleted;
}

// `count` distinct values from -largest_quiz_value..largest_quiz_value, in a random order.
std::vector<std::int16_t> choose_values(int count, number_stream& stream) {
  std::vector<std::int16_t> pool;
  for (int v = -largest_quiz_value; v <= largest_quiz_value; ++v)
    pool.push_back(static_cast<std::int16_t>(v));
  std::vector<std::int16_t> chosen;
  for (int i = 0; i < count; ++i) {
    std::size_t rest = pool.size() - static_cast<std::size_t>(i);
    std::size_t j = static_cast<std::size_t>(i) + static_cast<std::size_t>(stream.below(rest));
    std::swap(pool[static_cast<std::size_t>(i)], pool[j]);
    chosen.push_back(pool[static_cast<std::size_t>(i)]);
  }
  return chosen;
}

// A value the tree does not hold: one of the range when there is one, else one just beyond.
std::int16_t absent_value(const std::vector<std::int16_t>& held, number_stream& stream) {
  std::vector<std::int16_t> absent;
  for (int v = -largest_quiz_value; v <= largest_quiz_value; ++v) {
    if (std::find(held.begin(), held.end(), v) == held.end())
      absent.push_back(static_cast<std::int16_t>(v));
  }
  if (absent.empty()) return largest_quiz_value + 1;
  return absent[static_cast<std::size_t>(stream.below(absent.size()))];
}

// A command that takes no number.
quiz_command command(std::string_view keyword) {
  return {keyword, 0, false};
}

// A command that takes `number`.
quiz_command command(std::string_view keyword, std::int16_t number) {
  return {keyword, number, true};
}

// The questions about the tree that the deletions leave (never empty).
void add_questions(quiz& exercise, const search_tree& tree, const std::vector<std::int16_t>& held,
                   number_stream& stream) {
  exercise.commands.push_back(command("LKP"));
  exercise.commands.push_back(command("KLP"));
  exercise.commands.push_back(command("deep"));
  // A level below the root, which has nodes: level 0 always holds just the root.
  std::int64_t height = tree_height(tree, tree.root);
  std::int64_t level =
      height >= 2
          ? 1 + static_cast<std::int64_t>(stream.below(static_cast<std::uint64_t>(height - 1)))
          : 0;
  exercise.commands.push_back(command("level", static_cast<std::int16_t>(level)));
  std::array<quiz_command, 2> finds = {
      command("find", held[static_cast<std::size_t>(stream.below(held.size()))]),
      command("find", absent_value(held, stream))};
  if (stream.below(2) == 1) std::swap(finds[0], finds[1]);
  exercise.commands.insert(exercise.commands.end(), finds.begin(), finds.end());
}

// Appends a comment line: "#", a blank and `text`, or "#" alone for an empty text.
void add_comment(std::vector<std::string>& lines, std::string_view text) {
  lines.emplace_back(text.empty() ? std::string("#") : "# " + std::string(text));
}

// What the commands of an exercise do, line by line, as its header and its worksheet explain
// them: the lines before del's, del's by the exercise's rule, then the rest.
constexpr std::string_view explanations_before_del[] = {
    "Start with an empty tree and carry out the commands below in order:",
    "  add N    add N: from the root, go left while N is less than or equal to the",
    "           node's value and right while it is greater, and hang a new node",
    "           holding N at the first free place",
};
constexpr std::string_view explanations_after_del[] = {
    "  LKP      write the values in-order: left subtree, node, right subtree",
    "  KLP      write the values in pre-order: node, left subtree, right subtree",
    "  deep     write the depth of the tree: its number of levels (one node: 1)",
    "  level K  write how many nodes are on level K (the root is on level 0)",
    "  find N   write ok when the tree holds N, else no",
};

}  // namespace

quiz make_quiz(const quiz_settings& settings) {
  number_stream stream(settings.seed);
  quiz exercise;
  std::vector<std::int16_t> values = choose_values(settings.values, stream);
  // The questions need a tree: the last value stays.
  exercise.deletions = std::min(settings.deletions, settings.values - 1);
  auto scratch = std::make_unique<scratch_tree>();
  scratch->tree.rule = settings.rule;
  start_result_capture(scratch->capture);
  std::vector<std::int16_t> deleted =
      choose_deletions(values, static_cast<std::size_t>(exercise.deletions), stream, *scratch);
  for (std::int16_t value : values) exercise.commands.push_back(command("add", value));
  for (std::int16_t value : deleted) exercise.commands.push_back(command("del", value));
  rebuild(*scratch, values, deleted);
  add_questions(exercise, scratch->tree, remaining(values, deleted), stream);
  return exercise;
}

std::vector<std::string> quiz_explanation_lines(const quiz_settings& settings) {
  std::vector<std::string> lines(std::begin(explanations_before_del),
                                 std::end(explanations_before_del));
  for (std::string_view line : deletion_rule_lines(settings.rule)) lines.emplace_back(line);
  lines.insert(lines.end(), std::begin(explanations_after_del), std::end(explanations_after_del));
  return lines;
}

std::vector<std::string> quiz_options(const quiz_settings& settings, const quiz& exercise) {
  std::vector<std::string> options = {"--seed", std::to_string(settings.seed)};
  options.insert(options.end(), {"--values", std::to_string(settings.values)});
  options.insert(options.end(), {"--deletions", std::to_string(exercise.deletions)});
  // The classic rule is the default, and exercises made before the choice name none.
  if (settings.rule != deletion_rule::left_rightmost) {
    options.insert(options.end(), {"--rule", std::string(deletion_rule_word(settings.rule))});
  }
  return options;
}

std::string quiz_command_line(const quiz_settings& settings, const quiz& exercise) {
  std::string line = "bstbench --quiz";
  for (const std::string& option : quiz_options(settings, exercise)) line += ' ' + option;
  return line;
}

std::vector<std::string> quiz_script_lines(const quiz_settings& settings, const quiz& exercise) {
  std::vector<std::string> lines;
  add_comment(lines, "An exercise on a binary search tree, made by");
  add_comment(lines, "  " + quiz_command_line(settings, exercise));
  add_comment(lines, "Seed: " + std::to_string(settings.seed));
  if (settings.rule != deletion_rule::left_rightmost) {
    add_comment(lines, rule_header_text(settings.rule));
  }
  add_comment(lines, "");
  for (const std::string& text : quiz_explanation_lines(settings)) add_comment(lines, text);
  add_comment(lines, "");
  for (std::string_view text : {
           "Answers: write them on the answer sheet of this exercise (the command above",
           "with --sheet added), after the colon of each line; or in a text file with",
           "one line for each command, in order. Write ok for each add and each del,",
           "and the answer of each question; the values of a listing on one line with",
           "one blank between them. To skip a question, leave its answer empty: nothing",
           "after the colon on the sheet, an empty line in a text file. Lines that begin",
           "with # are not read.",
           "",
           "To mark the answers: bstbench --grade EXERCISE ANSWERS",
           "(EXERCISE is this file, ANSWERS the sheet or the file of answers)",
       }) {
    add_comment(lines, text);
  }
  for (const quiz_command& command : exercise.commands) {
    std::string line(command.keyword);
    if (command.uses_number) {
      line += ' ';
      append_decimal(line, command.number);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
