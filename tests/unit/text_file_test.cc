#include "runtime/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes `bytes` to a fresh temporary file and returns its path.
std::string temporary_file(const std::string& bytes) {
  char path[] = "/tmp/bstbench_text_file_XXXXXX";
  int fd = ::mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  return path;
}

// Every line read until the end-of-file test holds.
std::vector<std::string> read_all_lines(const std::string& bytes) {
  std::string path = temporary_file(bytes);
  text_file file;
  open_for_reading(file, path);
  std::vector<std::string> lines;
  std::string line;
  while (!at_end_of_file(file)) {
    read_line(file, line);
    lines.push_back(line);
  }
  close_file(file);
  std::remove(path.c_str());
  return lines;
}

using lines = std::vector<std::string>;

TEST(TextFileReading, SplitsLinesAtCarriageReturns) {
  EXPECT_EQ(read_all_lines(""), lines{});
  EXPECT_EQ(read_all_lines("add 5\r\nLKP\r\n"), (lines{"add 5", "LKP"}));
  EXPECT_EQ(read_all_lines("a\rb\r"), (lines{"a", "b"}));          // LF is optional
  EXPECT_EQ(read_all_lines("a\r\n\r\nb"), (lines{"a", "", "b"}));  // last line unended
  EXPECT_EQ(read_all_lines("a\nb\r\n"), (lines{"a\nb"}));          // a lone LF is text
  EXPECT_EQ(read_all_lines("a\r\n\nb\r\n"), (lines{"a", "\nb"}));  // only one LF belongs
  EXPECT_EQ(read_all_lines(std::string("a\0b\r\n", 5)), (lines{std::string("a\0b", 3)}));
}

TEST(TextFileReading, CtrlZEndsTheFile) {
  EXPECT_EQ(read_all_lines("a\r\nb\x1a"
                           "c\r\nd\r\n"),
            (lines{"a", "b"}));
  EXPECT_EQ(read_all_lines("\x1a"
                           "add 5\r\n"),
            lines{});
}

TEST(TextFileReading, KeepsTheFirst255CharactersOfALine) {
  std::string long_line(300, 'x');
  long_line[254] = 'y';
  lines got = read_all_lines(long_line + "\r\nnext\r\n");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], long_line.substr(0, 255));
  EXPECT_EQ(got[1], "next");
}

TEST(TextFileReading, LineLongerThanTheReadBlock) {
  std::string huge(200000, 'z');
  lines got = read_all_lines(huge + "\r\nend");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], std::string(255, 'z'));
  EXPECT_EQ(got[1], "end");
}

TEST(TextFileReading, CarriageReturnAndLineFeedAcrossABlockBoundary) {
  // The CR is the last byte of the first 64 KiB block; its LF opens the next one.
  std::string first(65535, 'a');
  lines got = read_all_lines(first + "\r\nb\r\n");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], "b");
}

TEST(TextFileReading, NotesLoneLineFeeds) {
  for (const auto& [bytes, lone] :
       {std::pair<std::string, bool>{"a\r\nb\r\n", false}, {"a\nb\n", true}, {"a\r\n\n", true}}) {
    std::string path = temporary_file(bytes);
    text_file file;
    open_for_reading(file, path);
    std::string line;
    while (!at_end_of_file(file)) read_line(file, line);
    EXPECT_EQ(file.saw_lone_line_feed, lone) << bytes;
    close_file(file);
    std::remove(path.c_str());
  }
}

struct facts_case {
  std::string bytes;
  std::size_t length;
  line_end end;
  bool lone_line_feed;
};

// What the line reader tells about the first line of `bytes`, beside the line itself.
TEST(TextFileReading, TellsHowLongALineWasAndHowItEnded) {
  const facts_case cases[] = {
      {"add 5\r\nLKP\r\n", 5, line_end::carriage_return, false},
      {"add 5\rLKP", 5, line_end::carriage_return, false},
      {"add 5", 5, line_end::end_of_file, false},
      {"add 5\x1a\r\n", 5, line_end::ctrl_z, false},
      {"a\nb\r\n", 3, line_end::carriage_return, true},
      {std::string(300, 'x') + "\r\n", 300, line_end::carriage_return, false},
      {std::string(200000, 'x') + "\n", 200001, line_end::end_of_file, true},
  };
  for (const auto& c : cases) {
    std::string path = temporary_file(c.bytes);
    text_file file;
    ASSERT_EQ(try_open_for_reading(file, path), 0);
    std::string line;
    line_facts facts;
    read_line(file, line, facts);
    EXPECT_EQ(facts.length, c.length) << c.bytes.substr(0, 20);
    EXPECT_EQ(facts.end, c.end) << c.bytes.substr(0, 20);
    EXPECT_EQ(facts.lone_line_feed, c.lone_line_feed) << c.bytes.substr(0, 20);
    close_file(file);
    // The plain read notes the same, as far as it counts: what it met beyond a plain line.
    text_file plain;
    ASSERT_EQ(try_open_for_reading(plain, path), 0);
    read_line(plain, line);
    EXPECT_EQ((plain.line_irregular & text_file::met_long_line) != 0, c.length > max_line_length)
        << c.bytes.substr(0, 20);
    EXPECT_EQ((plain.line_irregular & text_file::met_lone_line_feed) != 0, c.lone_line_feed)
        << c.bytes.substr(0, 20);
    EXPECT_EQ(plain.stopped_at_ctrl_z, c.end == line_end::ctrl_z) << c.bytes.substr(0, 20);
    close_file(plain);
    std::remove(path.c_str());
  }
}

TEST(TextFileReading, CountsWhatIsLeftBehindACtrlZ) {
  std::string path = temporary_file("a\r\n\x1a" + std::string(100000, '!'));
  text_file file;
  ASSERT_EQ(try_open_for_reading(file, path), 0);
  std::string line;
  read_line(file, line);
  EXPECT_TRUE(at_end_of_file(file));
  EXPECT_EQ(skip_rest_of_file(file), 100001u);  // the Ctrl-Z and what follows it
  close_file(file);
  std::remove(path.c_str());
}

TEST(TextFileReading, OpeningWithoutStoppingGivesTheFailure) {
  text_file missing;
  EXPECT_EQ(try_open_for_reading(missing, "/nonexistent/script.txt"), ENOENT);
  text_file folder;
  EXPECT_EQ(try_open_for_reading(folder, "/tmp"), EISDIR);
}

TEST(TextFileWriting, CreatesAnewAndEndsLinesWithCrLf) {
  std::string path = temporary_file("old contents that must go");
  text_file file;
  create_for_writing(file, path);
  write_text(file, "ok");
  write_line_end(file);
  close_file(file);
  FILE* f = std::fopen(path.c_str(), "rb");
  char buffer[64] = {};
  std::size_t got = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(std::string(buffer, got), "ok\r\n");
}

// The whole contents of the file at `path`.
std::string contents_of(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  char buffer[64];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, f)) bytes.append(buffer, got);
  std::fclose(f);
  return bytes;
}

// At an end of the program every live sink hands on what it holds, however many are open, in
// whatever order they were made and closed.
TEST(TextFileWriting, EveryLiveSinkIsFlushedAtTheEnd) {
  std::vector<std::string> paths;
  std::vector<std::unique_ptr<text_file>> files;
  for (int i = 0; i < 9; ++i) {
    paths.push_back(temporary_file(""));
    files.push_back(std::make_unique<text_file>());
    create_for_writing(*files.back(), paths.back());
    write_text(*files.back(), "line " + std::to_string(i));
  }
  close_file(*files[0]);  // the first made, the last in the list, leaves it
  close_file(*files[4]);  // one in the middle
  output_sink::flush_all_quietly();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(contents_of(paths[i]), "line " + std::to_string(i)) << i;
    if (i != 0 && i != 4) close_file(*files[i]);
    std::remove(paths[i].c_str());
  }
}

}  // namespace
