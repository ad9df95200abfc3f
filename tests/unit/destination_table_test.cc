#include "destinations/choice/destination_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destinations/choice/destination_choice.h"
#include "destinations/choice/destination_list.h"

namespace {

TEST(DestinationTable, TheHelpListsEveryDestinationOnTheTwoLinesItAlwaysHad) {
  EXPECT_EQ(destination_help_lines(),
            (std::vector<std::string>{
                "  auto|none|window|terminal|text|outline|log:PATH|png:PATH|svg:PATH|text:PATH",
                "  gif:PATH|html:PATH|outline:PATH|tikz:PATH|dot:PATH"}));
}

// Each row, written as an entry, is found again as that row, and starts an entry of its own
// after a comma in a list: a row the list splitter did not know would be glued to the entry
// before it.
TEST(DestinationTable, EveryRowIsFoundAndStartsAnEntryOfAList) {
  for (const destination_row& row : destination_rows()) {
    const std::string entry =
        std::string(row.name) + (row.path == path_use::none ? "" : ":a,b.out");
    SCOPED_TRACE(entry);
    EXPECT_EQ(find_destination_row(entry), &row);
    EXPECT_EQ(split_destination_list("log:x.log," + entry),
              (std::vector<std::string_view>{"log:x.log", entry}));
  }
}

TEST(DestinationTable, EntriesAreScreensFilesOrNeither) {
  const struct {
    const char* entry;
    const char* name;  // null: no row
    destination_kind kind;
    path_use path;
  } cases[] = {
      {"", "auto", destination_kind::choice, path_use::none},
      {"none", "none", destination_kind::choice, path_use::none},
      {"text", "text", destination_kind::screen, path_use::none},
      {"text:", "text", destination_kind::file, path_use::numbered},
      {"outline", "outline", destination_kind::screen, path_use::none},
      {"outline:o%d.txt", "outline", destination_kind::file, path_use::numbered},
      {"log:a:b.log", "log", destination_kind::file, path_use::whole},
      {"gif:run.gif", "gif", destination_kind::file, path_use::whole},
      {"html:run.html", "html", destination_kind::file, path_use::whole},
      {"png:p%03d.png", "png", destination_kind::file, path_use::numbered},
      {"png", nullptr, {}, {}},
      {"window:w", nullptr, {}, {}},
      {"auto:", nullptr, {}, {}},
      {"Window", nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const destination_row* row = find_destination_row(c.entry);
    if (c.name == nullptr) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, c.name);
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->path, c.path);
  }
  EXPECT_EQ(destination_path("log:a:b.log"), "a:b.log");
}

// Captions are collected, and step frames tried, whenever the setting is more than the
// automatic choice or none: also for a setting that is not understood, whose note then comes
// at the first frame.
TEST(DestinationTable, ASettingNamesADestinationUnlessItLeavesTheChoiceOrAsksForNone) {
  for (const char* setting : {"", "auto", "none"}) {
    EXPECT_FALSE(names_a_destination(setting)) << setting;
  }
  for (const char* setting : {"window", "text", "log:x", "png", "auto,none", "none:", "nothing"}) {
    EXPECT_TRUE(names_a_destination(setting)) << setting;
  }
}

}  // namespace
