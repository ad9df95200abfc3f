// The exercises that --quiz makes, read back through the plain tree: distinct values in the
// range, deletions of values the tree holds that show as many ways of filling a removed
// node's place as any choice of that many deletions could, and questions with real answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "modes/exercise/exercise_rule.h"
#include "modes/exercise/quiz_maker.h"
#include "support/plain_tree.h"

namespace {

// The ways a deletion fills the place, as the plain tree tells them; a leaf is its own way.
enum way : unsigned { leaf = 1, right = 2, right_clear = 4, left = 8 };

unsigned way_of_deleting(const plain::tree& tree, std::int16_t value) {
  switch (tree.removal(value)) {
    case plain::kind::right:
      return right;
    case plain::kind::right_clear:
      return right_clear;
    case plain::kind::left:
      return left;
    case plain::kind::unset:
    case plain::kind::left_child:
    case plain::kind::left_clear:
    case plain::kind::leftmost:
      break;
  }
  return leaf;
}

// An exercise split into its parts.
struct exercise_parts {
  std::vector<std::int16_t> adds;
  std::vector<std::int16_t> deletions;
  std::vector<quiz_command> questions;
};

exercise_parts split(const quiz& exercise) {
  exercise_parts parts;
  for (const quiz_command& command : exercise.commands) {
    if (command.keyword == "add") {
      parts.adds.push_back(command.number);
    } else if (command.keyword == "del") {
      parts.deletions.push_back(command.number);
    } else {
      parts.questions.push_back(command);
    }
  }
  return parts;
}

plain::tree tree_of(const std::vector<std::int16_t>& adds,
                    const std::vector<std::int16_t>& deletions) {
  plain::tree tree;
  for (std::int16_t value : adds) tree.add(value);
  for (std::int16_t value : deletions) tree.del(value);
  return tree;
}

// The ways that the deletions show, each deletion judged on the tree that the ones before it
// leave.
unsigned ways_shown(const std::vector<std::int16_t>& adds,
                    const std::vector<std::int16_t>& deletions) {
  plain::tree tree = tree_of(adds, {});
  unsigned shown = 0;
  for (std::int16_t value : deletions) {
    shown |= way_of_deleting(tree, value);
    tree.del(value);
  }
  return shown;
}

// Every set of ways that some choice of `count` deletions of held values shows.
void all_reachable(const std::vector<std::int16_t>& adds, std::vector<std::int16_t>& deleted,
                   std::size_t count, std::set<unsigned>& reachable) {
  if (deleted.size() == count) {
    reachable.insert(ways_shown(adds, deleted));
    return;
  }
  for (std::int16_t value : adds) {
    if (std::find(deleted.begin(), deleted.end(), value) != deleted.end()) continue;
    deleted.push_back(value);
    all_reachable(adds, deleted, count, reachable);
    deleted.pop_back();
  }
}

// The parts every exercise has, whatever its settings.
void expect_well_formed(const quiz_settings& settings, const quiz& exercise) {
  exercise_parts parts = split(exercise);
  ASSERT_EQ(parts.adds.size(), static_cast<std::size_t>(settings.values));
  std::set<std::int16_t> distinct(parts.adds.begin(), parts.adds.end());
  EXPECT_EQ(distinct.size(), parts.adds.size());
  for (std::int16_t value : parts.adds) {
    EXPECT_GE(value, -99);
    EXPECT_LE(value, 99);
  }
  int expected_deletions = std::min(settings.deletions, settings.values - 1);
  ASSERT_EQ(parts.deletions.size(), static_cast<std::size_t>(expected_deletions));
  std::set<std::int16_t> deleted(parts.deletions.begin(), parts.deletions.end());
  EXPECT_EQ(deleted.size(), parts.deletions.size()) << "a value is deleted twice";
  for (std::int16_t value : parts.deletions) EXPECT_TRUE(distinct.count(value)) << value;

  plain::tree tree = tree_of(parts.adds, parts.deletions);
  ASSERT_EQ(parts.questions.size(), 6u);
  EXPECT_EQ(parts.questions[0].keyword, "LKP");
  EXPECT_EQ(parts.questions[1].keyword, "KLP");
  EXPECT_EQ(parts.questions[2].keyword, "deep");
  EXPECT_EQ(parts.questions[3].keyword, "level");
  std::vector<std::uint64_t> levels = tree.level_counts();
  std::int16_t level = parts.questions[3].number;
  ASSERT_LT(static_cast<std::size_t>(level), levels.size()) << "level " << level << " has no nodes";
  if (levels.size() > 1) {
    EXPECT_GT(level, 0) << "level 0 holds the root alone, always";
  }
  ASSERT_EQ(parts.questions[4].keyword, "find");
  ASSERT_EQ(parts.questions[5].keyword, "find");
  bool first_found = tree.find(parts.questions[4].number);
  bool second_found = tree.find(parts.questions[5].number);
  EXPECT_NE(first_found, second_found) << "one find of a held value, one of an absent value";
}

TEST(QuizMaker, ThousandSeedsShowAsManyWaysAsTheirTreesAllow) {
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    quiz_settings settings{seed, 10, 3};
    quiz exercise = make_quiz(settings);
    expect_well_formed(settings, exercise);
    exercise_parts parts = split(exercise);
    std::set<unsigned> reachable;
    std::vector<std::int16_t> deleted;
    all_reachable(parts.adds, deleted, parts.deletions.size(), reachable);
    int most = 0;
    bool leaf_with_most = false;
    for (unsigned ways : reachable) most = std::max(most, std::popcount(ways));
    for (unsigned ways : reachable) {
      if (std::popcount(ways) == most && (ways & leaf)) leaf_with_most = true;
    }
    unsigned shown = ways_shown(parts.adds, parts.deletions);
    EXPECT_EQ(std::popcount(shown), most) << "ways shown: " << shown;
    if (leaf_with_most) {
      EXPECT_TRUE(shown & leaf) << "ways shown: " << shown;
    }
  }
}

TEST(QuizMaker, EnoughDeletionsShowEveryWayABigTreeHas) {
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    quiz_settings settings{seed, 60, 6};
    quiz exercise = make_quiz(settings);
    expect_well_formed(settings, exercise);
    exercise_parts parts = split(exercise);
    EXPECT_EQ(ways_shown(parts.adds, parts.deletions), leaf | right | right_clear | left);
  }
}

// The ways a textbook rule tells apart, as the plain tree under that rule tells them.
enum textbook_way : unsigned {
  no_child = 1,
  from_deeper = 2,  // the predecessor or successor from below the child on its side
  child_clear = 4,  // that child itself, having no child on the inner side
  only_right = 8,
  only_left = 16,
};

unsigned textbook_way_of_deleting(const plain::tree& tree, std::int16_t value) {
  switch (tree.removal(value)) {
    case plain::kind::right:
    case plain::kind::leftmost:
      return from_deeper;
    case plain::kind::right_clear:
    case plain::kind::left_clear:
      return child_clear;
    case plain::kind::left:
      return only_right;
    case plain::kind::left_child:
      return only_left;
    case plain::kind::unset:
      break;
  }
  return no_child;
}

TEST(QuizMaker, UnderATextbookRuleTheDeletionsShowItsWaysAndTheHeaderNamesIt) {
  const std::pair<deletion_rule, plain::rule> rules[] = {
      {deletion_rule::predecessor, plain::rule::predecessor},
      {deletion_rule::successor, plain::rule::successor},
  };
  for (const auto& [rule, plain_rule] : rules) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      quiz_settings settings{seed, 60, 8, rule};
      quiz exercise = make_quiz(settings);
      exercise_parts parts = split(exercise);
      plain::tree tree(plain_rule);
      for (std::int16_t value : parts.adds) tree.add(value);
      unsigned shown = 0;
      for (std::int16_t value : parts.deletions) {
        shown |= textbook_way_of_deleting(tree, value);
        ASSERT_TRUE(tree.del(value));
      }
      EXPECT_EQ(shown, no_child | from_deeper | child_clear | only_right | only_left);
      std::string header;
      for (const std::string& line : quiz_script_lines(settings, exercise)) {
        if (line.starts_with("#")) header += line + "\r\n";
      }
      EXPECT_EQ(rule_of_exercise_header(header), rule);
      EXPECT_NE(header.find(rule == deletion_rule::successor ? "in-order successor"
                                                             : "in-order predecessor"),
                std::string::npos);
    }
  }
}

// The header of an exercise names its rule, or none for the classic rule; a rule named but
// not known reads as nothing, and only the comment lines at the top are read.
TEST(QuizMaker, TheRuleIsReadFromTheExercisesHeader) {
  EXPECT_EQ(rule_of_exercise_header("# Seed: 4\r\n# Deletion rule: successor\r\n#\r\nadd 1\r\n"),
            deletion_rule::successor);
  EXPECT_EQ(rule_of_exercise_header("# Deletion rule: predecessor"), deletion_rule::predecessor);
  EXPECT_EQ(rule_of_exercise_header("# Seed: 4\r\n#\r\nadd 1\r\n"), deletion_rule::left_rightmost);
  EXPECT_EQ(rule_of_exercise_header("add 1\r\n# Deletion rule: successor\r\n"),
            deletion_rule::left_rightmost);
  EXPECT_EQ(rule_of_exercise_header("# Deletion rule: sideways\r\n"), std::nullopt);
  EXPECT_EQ(rule_of_exercise_header(""), deletion_rule::left_rightmost);
}

TEST(QuizMaker, EdgesOfTheSettings) {
  const quiz_settings cases[] = {
      {7, 1, 3},      // one value: no deletion, the root is left to ask about
      {7, 2, 3},      // one deletion at most
      {7, 199, 0},    // every value of the range: the absent value lies beyond it
      {7, 199, 199},  // every value deleted but the last
      {0, 10, 3},     // seed 0
      {UINT64_MAX, 10, 3},
  };
  for (const quiz_settings& settings : cases) {
    SCOPED_TRACE("values " + std::to_string(settings.values) + ", deletions " +
                 std::to_string(settings.deletions));
    expect_well_formed(settings, make_quiz(settings));
  }
  exercise_parts full = split(make_quiz({7, 199, 0}));
  EXPECT_TRUE(full.questions[4].number == 100 || full.questions[5].number == 100);
}

TEST(QuizMaker, OneSeedOneExerciseAndTwoSeedsTwo) {
  quiz_settings settings{42, 10, 3};
  std::vector<std::string> first = quiz_script_lines(settings, make_quiz(settings));
  std::vector<std::string> again = quiz_script_lines(settings, make_quiz(settings));
  EXPECT_EQ(first, again);
  quiz_settings other{43, 10, 3};
  EXPECT_NE(first, quiz_script_lines(other, make_quiz(other)));
}

}  // namespace
