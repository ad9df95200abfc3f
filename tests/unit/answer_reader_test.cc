// Reading answer files as editors save them: the line ends LF, CR LF and CR alone (decided by
// the first), the byte order marks of UTF-8 and UTF-16 (whose text becomes UTF-8, surrogate
// pairs included), and the first place where text that claims to be UTF-8 is not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modes/exercise/answer_reader.h"
#include "modes/exercise/answer_sheet.h"

namespace {

// A file holding `bytes`, removed at the end.
class answer_file {
 public:
  explicit answer_file(const std::string& bytes) {
    path_ = "/tmp/answer_reader_test_XXXXXX";
    int fd = ::mkstemp(path_.data());
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  ~answer_file() { std::remove(path_.c_str()); }
  answer_file(const answer_file&) = delete;
  answer_file& operator=(const answer_file&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The lines of `bytes` as the reader gives them, "#" before a comment's text, and the reader
// as it is at the end.
std::vector<std::string> lines_of(const std::string& bytes, answer_reader& reader) {
  answer_file file(bytes);
  EXPECT_EQ(open_answers(reader, file.path()), 0);
  std::vector<std::string> lines;
  answer_line line;
  std::uint32_t expected_number = 0;
  while (next_line(reader, line, 100)) {
    EXPECT_EQ(line.line_number, ++expected_number);
    lines.push_back(line.text);
  }
  close_answers(reader);
  return lines;
}

std::vector<std::string> lines_of(const std::string& bytes) {
  answer_reader reader;
  return lines_of(bytes, reader);
}

// UTF-16 of the ASCII text `text`, little or big endian, behind its byte order mark.
std::string utf16(const std::string& text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : text) {
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

TEST(AnswerReader, LineEnds) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb\r", {"a", "", "b"}},    // CR alone: an empty line between
      {"a\r\r\nb\r\r\n", {"a", "b"}},  // converted twice: still LF line ends
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\nb\rc\n", {"a", "b\rc"}},       // LF line ends: a stray CR stays in the line
      {"a \t\r\n\n  \n", {"a", "", ""}},  // blanks at the end do not count
      {"", {}},
      {"no end", {"no end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.bytes), c.lines) << c.bytes;
}

TEST(AnswerReader, ByteOrderMarksAndUtf16) {
  answer_reader reader;
  EXPECT_EQ(lines_of("\xEF\xBB\xBF# exercise: x\r\nok\r\n", reader),
            (std::vector<std::string>{"# exercise: x", "ok"}));
  EXPECT_EQ(reader.encoding, answer_encoding::utf8_with_mark);
  EXPECT_EQ(encoding_note(reader, "a.txt"), "");
  for (bool little : {true, false}) {
    answer_reader utf16_reader;
    EXPECT_EQ(lines_of(utf16("# x\rok\rno\r", little), utf16_reader),
              (std::vector<std::string>{"# x", "ok", "no"}));
    EXPECT_NE(encoding_note(utf16_reader, "a.txt").find(little ? "little endian" : "big endian"),
              std::string::npos);
  }
  // A tree (U+1F333) as a surrogate pair, a minus sign, a lone high surrogate at the end.
  EXPECT_EQ(lines_of(std::string("\xFF\xFE\x3C\xD8\x33\xDF\x12\x22\n\0\x3C\xD8", 12)),
            (std::vector<std::string>{"\xF0\x9F\x8C\xB3\xE2\x88\x92", "\xEF\xBF\xBD"}));
  // An odd byte at the end.
  EXPECT_EQ(lines_of(std::string("\xFE\xFF\0a\0", 5)), (std::vector<std::string>{"a\xEF\xBF\xBD"}));
}

TEST(AnswerReader, TheFirstPlaceThatIsNoUtf8IsNamedOnce) {
  const struct {
    std::string bytes;
    std::string note;  // what the note says after "line "; empty: no note
  } cases[] = {
      {"ok\n\xE2\x88\x92 5\n\xF0\x9F\x8C\xB3\n", ""},
      {"ok\n\xE9t\xE9\n\xFF\n", "2 holds the byte \\xe9"},
      {"\xC0\xAF\n", "1 holds the byte \\xc0"},              // an overlong form
      {"\xED\xA0\x80\n", "1 holds the byte \\xed"},          // a surrogate
      {"\xF4\x90\x80\x80\n", "1 holds the byte \\xf4"},      // beyond U+10FFFF
      {"ok\nok\n\xE2\x88\nok\n", "3 holds the byte \\xe2"},  // cut off by the line end
      {std::string("o\0k\n", 4), "1 holds a NUL byte"},
  };
  for (const auto& c : cases) {
    answer_reader reader;
    lines_of(c.bytes, reader);
    std::string note = encoding_note(reader, "a.txt");
    if (c.note.empty()) {
      EXPECT_EQ(note, "") << c.bytes;
    } else {
      EXPECT_EQ(note.rfind("note: a.txt is not UTF-8 text: line " + c.note, 0), 0u) << note;
    }
  }
}

TEST(AnswerSheet, LabelsAreReadWhateverTheirSpacing) {
  answer_file file(
      "# exercise: bstbench --quiz --seed 1\n  31   KLP :  1 2  3  \n\n# note\n"
      "32\tdeep:\nno label here\n31 KLP: 9\n");
  answer_reader reader;
  ASSERT_EQ(open_answers(reader, file.path()), 0);
  answer_line first;
  ASSERT_TRUE(next_line(reader, first, sheet_answer_length));
  EXPECT_EQ(sheet_exercise(first), "bstbench --quiz --seed 1");
  answer_sheet sheet;
  read_answer_sheet(reader, sheet);
  close_answers(reader);
  const answer_line* klp = take_sheet_answer(sheet, "31 KLP");
  ASSERT_NE(klp, nullptr);
  EXPECT_EQ(klp->text, "1 2  3");  // the blanks between values are the student's
  EXPECT_EQ(klp->line_number, 2u);
  const answer_line* deep = take_sheet_answer(sheet, "32 deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_TRUE(deep->blank());
  EXPECT_EQ(take_sheet_answer(sheet, "33 find 5"), nullptr);
  std::vector<std::string> notes = unmarked_sheet_lines(sheet, "s.txt");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "note: s.txt line 6 has no label (LINE COMMAND: ANSWER); it is not marked");
  EXPECT_EQ(notes[1], "note: s.txt line 7 repeats a label of a line above; it is not marked");
}

TEST(AnswerSheet, AFirstLineThatNamesNoExercise) {
  for (std::string text : {"exercise: bstbench", "# exercises: x", "ok", "#exercise: x"}) {
    answer_line line{text, false, 1, text.starts_with('#')};
    EXPECT_EQ(sheet_exercise(line), "") << text;
  }
}

}  // namespace
