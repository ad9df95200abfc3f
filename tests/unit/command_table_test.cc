// The table of first-argument options: which arguments name a row, and that --help, built from
// the rows, shows every name a row answers to (the bash completion's test reads them there).
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(CommandTable, EveryNameAndAliasFindsItsRow) {
  for (const command_row& row : command_rows()) {
    EXPECT_EQ(find_command(row.name), &row) << row.name;
    if (!row.alias.empty()) {
      EXPECT_EQ(find_command(row.alias), &row) << row.alias;
    }
  }
  EXPECT_EQ(find_command("-h"), find_command("--help"));
}

TEST(CommandTable, AnythingButAnExactNameIsAScriptOrMenuMode) {
  for (std::string_view first : {"", "-", "--", "--HELP", "-help", "--help=1", "-hh", " --help",
                                 "--check ", "--quizz", "--grad", "--seed", "-v", "tree.txt"}) {
    EXPECT_EQ(find_command(first), nullptr) << first;
  }
}

TEST(CommandTable, NamesAreDistinctLongOptions) {
  std::set<std::string_view> names;
  for (const command_row& row : command_rows()) {
    EXPECT_TRUE(row.name.starts_with("--")) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    if (!row.alias.empty()) {
      EXPECT_TRUE(names.insert(row.alias).second) << row.alias;
    }
  }
}

// The usage line of a row starts "bstbench NAME" ("bstbench NAME | ALIAS" with an alias), in
// the column where the modes' lines name the program.
TEST(CommandTable, TheFirstUsageLineOfARowShowsItsNames) {
  for (const command_row& row : command_rows()) {
    ASSERT_FALSE(row.usage_lines.empty()) << row.name;
    std::string shown = "       bstbench " + std::string(row.name);
    if (!row.alias.empty()) shown += " | " + std::string(row.alias);
    std::string_view first = row.usage_lines.front();
    EXPECT_TRUE(first.starts_with(shown) &&
                (first.size() == shown.size() || first[shown.size()] == ' '))
        << first;
    for (std::string_view line : row.usage_lines) EXPECT_LT(line.size(), 80u) << line;
  }
}

}  // namespace
