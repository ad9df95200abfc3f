#include "destinations/files/json_text.h"

#include <gtest/gtest.h>

namespace {

std::string json(std::string_view bytes) {
  std::string out;
  append_json_string(out, bytes);
  return out;
}

TEST(JsonText, NothingEndsTheScriptElementOrTheString) {
  EXPECT_EQ(json("</script><!--"), "\"\\u003c/script\\u003e\\u003c!--\"");
  EXPECT_EQ(json("a\"b\\c&d"), "\"a\\\"b\\\\c\\u0026d\"");
  EXPECT_EQ(json(std::string_view("\x01\n\t\x7f\0", 5)), "\"\\u0001\\n\\u0009\\u007f\\u0000\"");
}

TEST(JsonText, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  const struct {
    const char* bytes;
    const char* json;
  } cases[] = {
      {"caf\xc3\xa9 \xf0\x9f\x8c\xb3", "\"caf\xc3\xa9 \xf0\x9f\x8c\xb3\""},  // valid stays
      {"\xff", "\"\\ufffd\""},                                               // never a lead
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                                    // overlong
      {"\xc3(", "\"\\ufffd(\""},                                             // no continuation
      {"\xe2\x82", "\"\\ufffd\""},                    // cut short: one for the valid start
      {"\xe2\x82x", "\"\\ufffdx\""},                  // the same before another character
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
      {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // beyond U+10FFFF
      {"\x80", "\"\\ufffd\""},                                   // a continuation alone
  };
  for (const auto& c : cases) EXPECT_EQ(json(c.bytes), c.json) << c.bytes;
}

}  // namespace
