/*
 * Checks how split_destination_list cuts a comma-separated setting into entries, comparing the
 * whole list in order.
 */
#include "destinations/choice/destination_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In "png:a,b.png" no destination name follows the comma, so it stays in the path; in
// "html:x,textual.html" text is merely a prefix. Case matters: "window,WINDOW" is one entry.
TEST(DestinationList, ACommaStartsAnEntryOnlyBeforeADestinationName) {
  const struct {
    const char* setting;
    std::vector<std::string_view> entries;
  } cases[] = {
      {"", {""}},
      {"window", {"window"}},
      {"window,html:run.html", {"window", "html:run.html"}},
      {"text,gif:run.gif", {"text", "gif:run.gif"}},
      {"png:a,b.png", {"png:a,b.png"}},
      {"png:a,b.png,svg:c,d.svg,text", {"png:a,b.png", "svg:c,d.svg", "text"}},
      {"html:x,textual.html", {"html:x,textual.html"}},
      {"log:a,log:b", {"log:a", "log:b"}},
      {"log:a,text,", {"log:a", "text,"}},
      {"log:a,,window", {"log:a,", "window"}},
      {"window,WINDOW", {"window,WINDOW"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_destination_list(c.setting), c.entries) << c.setting;
  }
}

}  // namespace
