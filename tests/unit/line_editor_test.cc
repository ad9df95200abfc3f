#include "runtime/line_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct typed {
  std::string line;
  std::string echo;
  key_outcome outcome;
};

// Feeds each burst of `bursts` in turn until the line ends or breaks.
typed type_bursts(std::initializer_list<std::string> bursts,
                  key_encoding encoding = key_encoding::utf8) {
  line_editor editor(encoding);
  typed result{"", "", key_outcome::editing};
  for (const std::string& burst : bursts) {
    for (char key : burst) {
      result.outcome = editor.feed(static_cast<unsigned char>(key), result.echo);
      if (result.outcome != key_outcome::editing) break;
    }
    if (result.outcome != key_outcome::editing) break;
    editor.end_of_burst(result.echo);
  }
  result.line = editor.line();
  return result;
}

// Feeds `keys` as one burst until the line ends or breaks.
typed type_keys(const std::string& keys) {
  return type_bursts({keys});
}

struct edit_case {
  std::string keys;
  std::string line;
  std::string echo;
};

void expect_edits(const std::vector<edit_case>& cases) {
  for (const auto& c : cases) {
    typed result = type_keys(c.keys);
    EXPECT_EQ(result.outcome, key_outcome::line_done) << c.keys;
    EXPECT_EQ(result.line, c.line) << c.keys;
    EXPECT_EQ(result.echo, c.echo) << c.keys;
  }
}

TEST(LineEditor, EditsTheLine) {
  expect_edits({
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
      {"7\x1bOP8\r", "78", "78\r\n"},
      {"4\n", "4", "4\r\n"},
  });
}

TEST(LineEditor, KeyCodeCutShortEndsAtTheFirstByteThatCannotBelongToIt) {
  expect_edits({
      {"9\x1b[7\r", "9", "9\r\n"},  // Enter ends the line as always
      {"9\x1b[\r", "9", "9\r\n"},
      {"9\x1bO\r", "9", "9\r\n"},
      {"95\x1b[1;\x7f\r", "9", "95\b \b\r\n"},  // Backspace still takes the 5 back
      {"95\x1b[2\x1b"
       "3\r",
       "3", "95\b \b\b \b3\r\n"},  // an Esc that follows is a key of its own
      {"9\x1b[2\x01"
       "8\r",
       "98", "98\r\n"},  // so is any other control byte
      {"9\x1b[1\xc3\xa9\r", "9\xc3\xa9", "9\xc3\xa9\r\n"},
  });
  typed broken = type_keys("9\x1b[5\x03");
  EXPECT_EQ(broken.outcome, key_outcome::ctrl_break);
}

TEST(LineEditor, TakesAUtf8CharacterAsOneKey) {
  expect_edits({
      {"5\xc3\xa9\b\r", "5", "5\xc3\xa9\b \b\r\n"},
      {"5\xc3\xa9\x1b"
       "7\r",
       "7", "5\xc3\xa9\b \b\b \b7\r\n"},  // one erase per character
      {"\xd0\xb4\xe2\x82\xac\x7f\r", "\xd0\xb4", "\xd0\xb4\xe2\x82\xac\b \b\r\n"},
      {"5\xf0\x9f\x90\x8d\b\r", "5", "5\xf0\x9f\x90\x8d\b\b  \b\b\r\n"},  // a wide character
      {"5\xe4\xb8\x80\x1b"
       "1\r",
       "1", "5\xe4\xb8\x80\b\b  \b\b\b \b1\r\n"},
      // A combining mark belongs to the character before it and goes with it.
      {"5e\xcc\x81\b\r", "5", "5e\xcc\x81\b \b\r\n"},
      {"\xcc\x81"
       "5\r",
       "5", "5\r\n"},  // with nothing before it, it is passed over
      {"5\xc2\x85\xc2\x9b"
       "6\r",
       "56", "56\r\n"},                               // control characters are ignored
      {"5\xcd\xb8\r", "5\xcd\xb8", "5\xcd\xb8\r\n"},  // an unassigned one is a key
  });
}

TEST(LineEditor, ABytePartOfNoUtf8CharacterIsOneKey) {
  expect_edits({
      {"5\x80\b\r", "5", "5\x80\b \b\r\n"},
      {"5\xe9"
       "7\b\b\r",
       "5",
       "5\xe9"
       "7\b \b\b \b\r\n"},
      {"\xe4\xb8"
       "7\b\r",
       "\xe4\xb8",
       "\xe4\xb8"
       "7\b \b\r\n"},                                                   // a character cut short
      {"\xc0\xaf\r", "\xc0\xaf", "\xc0\xaf\r\n"},                       // an overlong form
      {"\xed\xa0\x80\b\b\b\r", "", "\xed\xa0\x80\b \b\b \b\b \b\r\n"},  // a surrogate
      {"\xe9\b\r", "", "\xe9\b \b\r\n"},  // Backspace right behind a lone lead byte
  });
}

TEST(LineEditor, ACharacterSplitBetweenBurstsIsOneKey) {
  typed result = type_bursts({"5\xe2", "\x82", "\xac\b\r"});
  EXPECT_EQ(result.line, "5");
  EXPECT_EQ(result.echo, "5\xe2\x82\xac\b \b\r\n");
}

TEST(LineEditor, InASingleByteCharacterSetEachByteIsOneKey) {
  typed result = type_bursts({"5\xc3\xa9\b\r"}, key_encoding::single_byte);
  EXPECT_EQ(result.line, "5\xc3");
  EXPECT_EQ(result.echo, "5\xc3\xa9\b \b\r\n");
}

TEST(LineEditor, EscAtTheEndOfABurstClearsAtOnce) {
  typed result = type_keys("12\x1b");
  EXPECT_EQ(result.line, "");
  EXPECT_EQ(result.echo, "12\b \b\b \b");
}

TEST(LineEditor, HoldsAtMost126Characters) {
  typed result = type_keys(std::string(130, '9') + "\b1\r");
  EXPECT_EQ(result.line, std::string(125, '9') + "1");
  std::string accented;
  for (int i = 0; i < 130; ++i) accented += "\xc3\xa9";
  result = type_keys(accented + "\r");
  EXPECT_EQ(result.line, accented.substr(0, 2 * 126));
  EXPECT_EQ(result.echo, accented.substr(0, 2 * 126) + "\r\n");
}

TEST(LineEditor, CtrlCBreaks) {
  typed result = type_keys(
      "12\x03"
      "3\r");
  EXPECT_EQ(result.outcome, key_outcome::ctrl_break);
  EXPECT_EQ(result.line, "12");
}

}  // namespace
