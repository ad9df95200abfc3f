#include "runtime/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct typed {
  std::string line;
  std::string echo;
  key_outcome outcome;
};

// Feeds `keys` until the line ends or breaks.
typed type_keys(const std::string& keys) {
  line_editor editor;
  typed result{"", "", key_outcome::editing};
  for (char key : keys) {
    result.outcome = editor.feed(static_cast<unsigned char>(key), result.echo);
    if (result.outcome != key_outcome::editing) break;
  }
  if (result.outcome == key_outcome::editing) editor.end_of_burst(result.echo);
  result.line = editor.line();
  return result;
}

TEST(LineEditor, EditsTheLine) {
  struct edit_case {
    std::string keys;
    std::string line;
    std::string echo;
  } cases[] = {
      {"12\r", "12", "12\r\n"},
      {"12\b3\r", "13", "12\b \b3\r\n"},
      {"1\x7f\x7f"
       "2\r",
       "2", "1\b \b2\r\n"},  // Delete acts as Backspace; none on empty
      {"abc\x1b"
       "5\r",
       "5", "abc\b \b\b \b\b \b5\r\n"},       // Esc clears the line
      {"1\x1a\x01\t2\r", "12", "12\r\n"},     // Ctrl-Z, Ctrl-A and Tab are ignored
      {"7\x1b[A\x1b[3~8\r", "78", "78\r\n"},  // cursor and function keys do nothing
      {"4\n", "4", "4\r\n"},
  };
  for (const auto& c : cases) {
    typed result = type_keys(c.keys);
    EXPECT_EQ(result.outcome, key_outcome::line_done) << c.keys;
    EXPECT_EQ(result.line, c.line) << c.keys;
    EXPECT_EQ(result.echo, c.echo) << c.keys;
  }
}

TEST(LineEditor, EscAtTheEndOfABurstClearsAtOnce) {
  typed result = type_keys("12\x1b");
  EXPECT_EQ(result.line, "");
  EXPECT_EQ(result.echo, "12\b \b\b \b");
}

TEST(LineEditor, HoldsAtMost126Characters) {
  typed result = type_keys(std::string(130, '9') + "\b1\r");
  EXPECT_EQ(result.line, std::string(125, '9') + "1");
}

TEST(LineEditor, CtrlCBreaks) {
  typed result = type_keys(
      "12\x03"
      "3\r");
  EXPECT_EQ(result.outcome, key_outcome::ctrl_break);
  EXPECT_EQ(result.line, "12");
}

}  // namespace
