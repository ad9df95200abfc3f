// The sentences of the step frames, word for word, on one tree that has a deletion of every
// kind, a root with a left subtree, repeated values and an empty link on each side.
#include "picture/step_sentences.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/search_and_deletion.h"
#include "support/plain_tree.h"

#include "support/temporary_result_file.h"
#include "tree/deletion.h"
#include "tree/paths.h"

namespace {

// 50: left 30 (left 20 (right 25 (left 22)), right 40 (left 35, right 45 (left 42))),
//     right 70 (left 60, right 80 (left 75)).
const std::vector<std::int16_t> base_tree = {50, 30, 70, 20, 40, 25, 22, 35, 45, 42, 60, 80, 75};

// Each test gets its own fixture and so its own base tree, and may change it freely.
class StepSentences : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of the values fixes the shape, as each one hangs below those added before it: 25
    // has to come before 22 for 22 to be its left child.
    for (std::int16_t v : base_tree) add_value(tree, false, v, results.file);
  }
  // The operations take a result file as an argument; the tests here never read back what is in
  // it.
  temporary_result_file results{"sentences"};
  search_tree tree;
};

// The sentence expected before a deletion is carried out and the one expected after it, both for
// the same plan.
struct deletion_case {
  std::int16_t value;
  const char* before;
  const char* after;  // empty when nothing is removed
};

TEST_F(StepSentences, Deletions) {
  const std::vector<deletion_case> cases = {
      {30,
       "del 30: 30 has a left subtree, so 25, the greatest value in it, takes its place; 22 "
       "moves up to where 25 was",
       "del 30: 30 is gone and 25 stands in its place"},
      {20,
       "del 20: 20 has no left child, so its right child 25 takes its place; 22 moves up a "
       "level with it",
       "del 20: 20 is gone and 25 stands in its place"},
      {40,
       "del 40: 40 has a left child, 35, with no right child, so 35, the greatest value in "
       "its left subtree, takes its place",
       "del 40: 40 is gone and 35 stands in its place"},
      {22, "del 22: 22 has no children, so it is just removed", "del 22: 22 is gone"},
      {50,
       "del 50: the root 50 has a left subtree, so 45, the greatest value in it, takes its "
       "place; 42 moves up to where 45 was",
       "del 50: 50 is gone and 45 stands in its place as the root"},
      {99,
       "del 99: 99 > 50 go right, 99 > 70 go right, 99 > 80 go right: empty, 99 is not in "
       "the tree, nothing is deleted",
       ""},
  };
  for (const deletion_case& c : cases) {
    SCOPED_TRACE(c.value);
    // A new tree for each case, so that one deletion does not change the shape the next sentence
    // describes.
    search_tree fresh;
    for (std::int16_t v : base_tree) add_value(fresh, false, v, results.file);
    // The plan has to be made while the value is still in the tree. The same plan then serves both
    // sentences, the second one after the node is gone.
    const deletion_plan plan = plan_deletion(fresh, c.value);
    EXPECT_EQ(deletion_sentence(fresh, c.value, plan), c.before);
    delete_value(c.value, fresh, false, results.file);
    // For 99 nothing is removed, so there is no sentence about a finished deletion to ask for.
    if (*c.after != '\0') {
      EXPECT_EQ(deleted_sentence(fresh, c.value, plan), c.after);
    }
  }
}

// In the base tree 75 is a leaf and nothing would move with it. Here 72 hangs left of 75 and 71
// left of 72, so the sentence has to name the whole subtree that rises when 75 takes the place of
// 80.
TEST_F(StepSentences, DeletionThatMovesASubtreeUpWithTheLeftChild) {
  // 80's left child 75 has no right child and a left subtree of its own.
  add_value(tree, false, 72, results.file);
  add_value(tree, false, 71, results.file);
  const deletion_plan plan = plan_deletion(tree, 80);
  EXPECT_EQ(deletion_sentence(tree, 80, plan),
            "del 80: 80 has a left child, 75, with no right child, so 75, the greatest value in "
            "its left subtree, takes its place; 72 and 71 move up a level with it");
}

// Under the textbook rules a node with one child gives its place to that child, and of two
// children the predecessor or the successor takes it; the sentence says which.
TEST_F(StepSentences, DeletionsUnderTheTextbookRules) {
  // The extra values give a case the shape it needs. For example, 37 passes 50, 30 and 40 and
  // hangs right of 35, so when 35 replaces 30 there is a node to move up to where 35 was.
  struct rule_case {
    deletion_rule rule;
    std::vector<std::int16_t> more;  // added to the base tree first
    std::int16_t value;
    const char* before;
  } cases[] = {
      {deletion_rule::successor,
       {},
       30,
       "del 30: 30 has two children, so 35, the least value in its right subtree, takes its "
       "place"},
      {deletion_rule::successor,
       {37},
       30,
       "del 30: 30 has two children, so 35, the least value in its right subtree, takes its "
       "place; 37 moves up to where 35 was"},
      {deletion_rule::successor,
       {},
       50,
       "del 50: the root 50 has two children, so 60, the least value in its right subtree, "
       "takes its place"},
      {deletion_rule::successor,
       {},
       20,
       "del 20: 20 has no left child, so its right child 25 takes its place; 22 moves up a "
       "level with it"},
      {deletion_rule::successor,
       {47},
       45,
       "del 45: 45 has two children, so 47, the least value in its right subtree, takes its "
       "place"},
      {deletion_rule::predecessor,
       {},
       30,
       "del 30: 30 has two children, so 25, the greatest value in its left subtree, takes its "
       "place; 22 moves up to where 25 was"},
      {deletion_rule::predecessor,
       {},
       40,
       "del 40: 40 has two children, so 35, the greatest value in its left subtree, takes its "
       "place"},
      {deletion_rule::predecessor,
       {},
       25,
       "del 25: 25 has no right child, so its left child 22 takes its place"},
      {deletion_rule::successor,
       {72},
       80,
       "del 80: 80 has no right child, so its left child 75 takes its place; 72 moves up a "
       "level with it"},
      {deletion_rule::left_rightmost,
       {},
       25,
       "del 25: 25 has a left child, 22, with no right child, so 22, the greatest value in its "
       "left subtree, takes its place"},
  };
  for (const rule_case& c : cases) {
    SCOPED_TRACE(c.before);
    search_tree fresh;
    // plan_deletion takes no rule of its own and reads it from the tree, so it must be set before
    // the plan is made. Deleting 25 shows the difference: under the predecessor rule its only
    // child 22 takes its place, while under left_rightmost 22 does so as the greatest value of the
    // left subtree.
    fresh.rule = c.rule;
    for (std::int16_t v : base_tree) add_value(fresh, false, v, results.file);
    for (std::int16_t v : c.more) add_value(fresh, false, v, results.file);
    const deletion_plan plan = plan_deletion(fresh, c.value);
    EXPECT_EQ(deletion_sentence(fresh, c.value, plan), c.before);
  }
}

TEST_F(StepSentences, SearchesAndInsertions) {
  EXPECT_EQ(find_sentence(tree, 42, search_descent(tree, 42)),
            "find 42: 42 < 50 go left, 42 > 30 go right, 42 > 40 go right, 42 < 45 go left, "
            "42 = 42, found");
  // 44 follows the same path as 42 and then leaves 42 to the right, so the two sentences differ
  // only in the value sought and in how the last comparison ends.
  EXPECT_EQ(find_sentence(tree, 44, search_descent(tree, 44)),
            "find 44: 44 < 50 go left, 44 > 30 go right, 44 > 40 go right, 44 < 45 go left, "
            "44 > 42 go right: empty, not found");
  // Taken before the value is added, since afterwards the link where the descent ends is no longer
  // empty. It is also not a search: a search for 50 would stop at the root, while an insertion
  // goes left on an equal value and ends right of 45.
  const descent before = insertion_descent(tree, 50);
  add_value(tree, false, 50, results.file);
  EXPECT_EQ(add_sentence(tree, 50, before),
            "add 50: 50 = 50 go left, 50 > 30 go right, 50 > 40 go right, 50 > 45 go right: "
            "empty, so 50 hangs there");
}

TEST_F(StepSentences, QuestionsAboutTheWholeTree) {
  // 22 and 42 are both on the deepest level; the path leads to 22 because it lies further left.
  EXPECT_EQ(depth_sentence(tree, leftmost_deepest_path(tree)),
            "deep: the tree has 5 levels, as the path 50, 30, 20, 25 and 22 to the leftmost of "
            "its deepest nodes shows");
  EXPECT_EQ(level_sentence(tree, 2, nodes_on_level(tree, 2)),
            "level 2: 4 nodes are on level 2 (the root is on level 0): 20, 40, 60 and 80");
  // Levels of one node and of none have their own wording, so both are checked beside the plural.
  EXPECT_EQ(level_sentence(tree, 0, nodes_on_level(tree, 0)),
            "level 0: 1 node is on level 0 (the root is on level 0): 50");
  EXPECT_EQ(level_sentence(tree, 9, nodes_on_level(tree, 9)),
            "level 9: no node is on level 9 (the root is on level 0)");
  EXPECT_NE(walk_sentence(tree, walk_order::lkp).find("ascending order"), std::string::npos);
  // rfind with position 0 can match only at the start, so this tests the beginning of the sentence
  // without fixing the rest.
  EXPECT_EQ(walk_sentence(tree, walk_order::klp).rfind("KLP: ", 0), 0U);
}

TEST(StepSentencesOnAnEmptyTree, SayTheTreeIsEmpty) {
  search_tree empty;
  EXPECT_EQ(find_sentence(empty, 7, search_descent(empty, 7)),
            "find 7: the tree is empty, not found");
  EXPECT_EQ(deletion_sentence(empty, 7, plan_deletion(empty, 7)),
            "del 7: the tree is empty, nothing is deleted");
  EXPECT_EQ(add_sentence(empty, 7, insertion_descent(empty, 7)),
            "add 7: the tree is empty, so 7 becomes the root");
  // The empty braces stand for a path without nodes, which is what an empty tree has to show.
  EXPECT_EQ(depth_sentence(empty, {}), "deep: the tree is empty, it has no levels");
  EXPECT_EQ(walk_sentence(empty, walk_order::lkp),
            "LKP: the tree is empty, there is nothing to list");
  EXPECT_EQ(clear_sentence(), "clear: every node is released, so the tree is empty");
}

TEST(StepSentencesOnADeepTree, ALongDescentKeepsItsEnds) {
  temporary_result_file results("sentences");
  search_tree chain;
  // Values added in ascending order each become the right child of the one before, so finding 30
  // takes 30 comparisons.
  for (int v = 1; v <= 30; ++v) add_value(chain, false, static_cast<std::int16_t>(v), results.file);
  const std::string sentence = find_sentence(chain, 30, search_descent(chain, 30));
  EXPECT_EQ(sentence.rfind("find 30: 30 > 1 go right, ", 0), 0U);
  // The first eight comparisons and the last eight are kept: 1 to 8 and 23 to 30 are written out,
  // and the 14 with 9 to 22 are only counted.
  EXPECT_NE(sentence.find("30 > 8 go right, ... 14 more comparisons ..., 30 > 23 go right"),
            std::string::npos)
      << sentence;
  EXPECT_NE(sentence.find("30 > 29 go right, 30 = 30, found"), std::string::npos) << sentence;
}

// The values a sentence compares with, in order: the X of each "v < X", "v > X", "v = X".
std::vector<std::int16_t> compared_values(const std::string& sentence) {
  // Static, so the pattern is compiled once although the random test calls this at every step. The
  // second group is the value in the node; the first is the value sought, which is the same in
  // each comparison.
  static const std::regex comparison("(-?[0-9]+) [<>=] (-?[0-9]+)");
  std::vector<std::int16_t> values;
  for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), comparison);
       it != std::sregex_iterator(); ++it) {
    values.push_back(static_cast<std::int16_t>(std::stoi((*it)[2].str())));
  }
  return values;
}

// The replacement a deletion sentence names, and how it names the kind; "" for a leaf.
std::string named_replacement(const std::string& sentence, std::string& kind) {
  // Each pattern begins with words that the other kinds do not use, so at most one of them fits a
  // sentence. "40 has a left child, 35, with no right child" gives the kind right_clear and the
  // replacement 35.
  static const std::regex right("has a left subtree, so (-?[0-9]+), the greatest");
  static const std::regex right_clear("has a left child, (-?[0-9]+), with no right child");
  static const std::regex left("has no left child, so its right child (-?[0-9]+) takes");
  static const std::regex left_child("has no right child, so its left child (-?[0-9]+) takes");
  static const std::regex predecessor(
      "has two children, so (-?[0-9]+), the greatest value in its left subtree, takes");
  static const std::regex successor(
      "has two children, so (-?[0-9]+), the least value in its right subtree, takes");
  std::smatch match;
  // The type is spelled out in the first pair only; the list takes its element type from there and
  // the others convert to it.
  for (const auto& [name, pattern] : {std::pair{"right", &right},
                                      {"right_clear", &right_clear},
                                      {"left", &left},
                                      {"left_child", &left_child},
                                      {"predecessor", &predecessor},
                                      {"successor", &successor}}) {
    if (std::regex_search(sentence, match, *pattern)) {
      kind = name;
      return match[1].str();
    }
  }
  // Reached for a leaf and also for a value that is not in the tree; the caller tells these two
  // apart by other words of the sentence.
  kind = "none";
  return "";
}

// How the sentence names the plain tree's kind: under the textbook rules by the two children
// and the side the replacement comes from.
const char* plain_kind_name(plain::kind how, plain::rule rule) {
  // Only the classic rule words right and right_clear differently. Under the predecessor rule both
  // are a node with two children: deleting 40 moves up its own left child 35, yet the sentence
  // reads the same as for a deeper predecessor.
  const bool classic = rule == plain::rule::left_rightmost;
  switch (how) {
    case plain::kind::right:
      return classic ? "right" : "predecessor";
    case plain::kind::right_clear:
      return classic ? "right_clear" : "predecessor";
    case plain::kind::left:
      return "left";
    case plain::kind::left_child:
      return "left_child";
    // In the same way the successor may be the right child itself or the leftmost node below it,
    // and one wording covers both.
    case plain::kind::left_clear:
    case plain::kind::leftmost:
      return "successor";
    default:
      return "none";
  }
}

// Runs the same random changes on the fast tree and on the plain reference tree, and checks at
// each step that the sentences name the nodes the reference visits and chooses. An ASSERT ends the
// test at the first difference, because after it the two trees could no longer be compared.
TEST(StepSentencesOnRandomTrees, NameTheNodesThePlainTreeCompares) {
  temporary_result_file results("sentences");
  const std::pair<deletion_rule, plain::rule> rules[] = {
      {deletion_rule::left_rightmost, plain::rule::left_rightmost},
      {deletion_rule::predecessor, plain::rule::predecessor},
      {deletion_rule::successor, plain::rule::successor},
  };
  for (unsigned seed = 1; seed <= 6; ++seed) {
    // Seeds 1 to 6 give the indexes 1, 2, 0, 1, 2, 0, so each rule is run with two seeds.
    const auto [fast_rule, plain_rule] = rules[seed % 3];
    std::mt19937 random(seed);
    // There are 121 possible values for 300 steps, so some must be drawn more than once, which
    // brings in repeated values and searches that succeed.
    std::uniform_int_distribution<int> value(-60, 60);
    search_tree fast;
    fast.rule = fast_rule;
    plain::tree reference(plain_rule);
    for (int step = 0; step < 300; ++step) {
      const auto v = static_cast<std::int16_t>(value(random));
      SCOPED_TRACE(v);
      const std::string find = find_sentence(fast, v, search_descent(fast, v));
      std::vector<std::int16_t> path;
      for (const plain::node* n : reference.pass_path(v)) path.push_back(n->value);
      // The whole path is compared in order, including the last node, where the values are equal
      // if the search succeeds.
      ASSERT_EQ(compared_values(find), path) << find;
      // The comma is part of the test: a failed search ends in "not found", which also ends in
      // "found" but not in ", found".
      ASSERT_EQ(find.ends_with(", found"), reference.find(v)) << find;
      // Both sentences are checked for each value drawn, before the tree changes and also on steps
      // that go on to add it.
      const deletion_plan plan = plan_deletion(fast, v);
      const std::string del = deletion_sentence(fast, v, plan);
      const plain::tree::deletion_choice choice = reference.choose_deletion(v);
      std::string kind;
      const std::string replacement = named_replacement(del, kind);
      // The reference has three outcomes: no such value, a node removed with nothing in its place,
      // and a node replaced by another. Only the last has a kind and a replacement to compare.
      if (choice.removed == nullptr) {
        ASSERT_NE(del.find("nothing is deleted"), std::string::npos) << del;
      } else if (choice.replacement == nullptr) {
        ASSERT_NE(del.find("has no children"), std::string::npos) << del;
      } else {
        ASSERT_EQ(kind, plain_kind_name(choice.how, plain_rule)) << del;
        ASSERT_EQ(replacement, std::to_string(choice.replacement->value)) << del;
      }
      // Steps 0, 3, 6 and so on delete, which makes 100 deletions against 200 additions, so the
      // trees grow on the whole. Step 0 works on an empty tree and covers the sentences for that
      // case.
      if (step % 3 == 0) {
        delete_value(v, fast, false, results.file);
        // Each change is made to both trees, since the next step relies on their having the same
        // shape.
        reference.del(v);
      } else {
        add_value(fast, false, v, results.file);
        reference.add(v);
      }
    }
  }
}

}  // namespace
