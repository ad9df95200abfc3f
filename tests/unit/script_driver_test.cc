/*
 * Checks the way from a script line to its operation: the line is cut into command and argument,
 * and the operation is found by keyword or by number.
 */
#include "modes/operations/script_command.h"

#include <gtest/gtest.h>

#include "modes/operations/operation_table.h"

namespace {

TEST(SplitScriptLine, CutsAtTheFirstBlank) {
  // Only the first space cuts, so a second one stays in the argument and a tab cuts nothing. A
  // line without a space is both command and argument: "add" gives "add" twice.
  struct split_case {
    const char* line;
    const char* command;
    const char* argument;
  } cases[] = {
      {"add 5", "add", "5"}, {"add  5", "add", " 5"},        {"add 5 6", "add", "5 6"},
      {"add ", "add", ""},   {"add", "add", "add"},          {" add 5", "", "add 5"},
      {"", "", ""},          {"add\t5", "add\t5", "add\t5"},
  };
  for (const auto& c : cases) {
    script_command parts = split_script_line(c.line);
    EXPECT_EQ(parts.command, c.command) << c.line;
    EXPECT_EQ(parts.argument, c.argument) << c.line;
  }
}

TEST(Keywords, MatchExactly) {
  // The order matters: the keyword at index i must have code i + 1, so "del" at index 7 has code
  // 8.
  const char* keywords[] = {"add", "clear", "LKP", "KLP", "deep", "level", "paint", "del", "find"};
  for (int i = 0; i < 9; ++i) {
    const operation* op = find_keyword(keywords[i]);
    ASSERT_NE(op, nullptr) << keywords[i];
    EXPECT_EQ(op->code, i + 1);
  }
  // Other letter case, a longer word and a mere prefix must all miss.
  for (const char* other : {"ADD", "lkp", "Add", "adds", "ad", "", "klp", "Deep"}) {
    EXPECT_EQ(find_keyword(other), nullptr) << other;
  }
}

TEST(ActionCodes, OnlyOneToNineRunAnOperation) {
  EXPECT_EQ(find_action_code(1)->prompt, "value=");
  EXPECT_EQ(find_action_code(6)->prompt, "uroven=");
  EXPECT_EQ(find_action_code(8)->prompt, "element=");
  EXPECT_EQ(find_action_code(9)->prompt, "element=");
  EXPECT_EQ(find_action_code(3)->prompt, "");
  for (int code : {0, 10, 11, -3, 32767}) EXPECT_EQ(find_action_code(code), nullptr) << code;
}

}  // namespace
