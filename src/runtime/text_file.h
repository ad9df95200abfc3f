// Sequential text files: lines that end at a carriage return (one line feed right behind it
// belongs to that end), a Ctrl-Z that ends the file, and result lines ending in CR LF.
// Every failure ends the program through the run-time stop with its code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/output_sink.h"

// The longest line that reading keeps; the rest of a longer line is passed over.
constexpr std::size_t max_line_length = 255;

// An open text file, for reading or for writing. An empty name means standard input or output.
struct text_file {
  int fd = -1;
  bool standard = false;  // standard input or output: flushed, never closed
  output_sink* sink = nullptr;
  std::unique_ptr<output_sink> own_sink;
  std::unique_ptr<char[]> input;
  std::size_t input_position = 0;
  std::size_t input_end = 0;
  bool input_exhausted = false;
  bool saw_lone_line_feed = false;  // a line feed not right after a carriage return was read
  // What the last read met beyond a plain line, as bits of `line_irregular` (none for a plain
  // line), so that a reader passes the plain lines by with one test and asks for the details
  // of the others; and whether a read stopped at a Ctrl-Z (which ends the file).
  static constexpr std::uint8_t met_lone_line_feed = 1;  // a line feed that ends no line
  static constexpr std::uint8_t met_long_line = 2;       // the rest of a long line was passed over
  std::uint8_t line_irregular = 0;
  bool stopped_at_ctrl_z = false;
  // What a stop calls the file ("the script tree.txt", "standard output").
  std::string name;
};

// How a line that read_line read ended.
enum class line_end { carriage_return, ctrl_z, end_of_file };

// What read_line passes over or drops, for a reader that must tell the user about it.
struct line_facts {
  std::size_t length = 0;  // the characters of the whole line, also those passed over
  line_end end = line_end::end_of_file;
  bool lone_line_feed = false;  // the line holds a line feed not right after a carriage return
};

// Opens `path` for reading, or standard input when it is empty. `role` is what the file is to
// the user ("the script"), for the words of a stop.
void open_for_reading(text_file& file, const std::string& path, std::string_view role = "the file");
// Opens the file at `path` (never standard input) for reading; returns 0, or the errno of the
// failure (EISDIR for a folder) instead of stopping the program.
int try_open_for_reading(text_file& file, const std::string& path);
// Creates (or empties) `path` for writing, or uses standard output when it is empty. `role` is
// what the file is to the user ("the result file"), for the words of a stop.
void create_for_writing(text_file& file, const std::string& path,
                        std::string_view role = "the file");
// True when nothing is left to read or the next character is a Ctrl-Z.
bool at_end_of_file(text_file& file);
// Reads the next line into `line`: at most 255 characters, without its line end.
void read_line(text_file& file, std::string& line);
// Reads the next line like read_line, and tells in `facts` how long it was and how it ended.
void read_line(text_file& file, std::string& line, line_facts& facts);
// Reads what is left of the file, also behind a Ctrl-Z, and returns how many bytes that was.
std::uint64_t skip_rest_of_file(text_file& file);
// Writes `text` unchanged.
void write_text(text_file& file, std::string_view text);
// Writes a carriage return and a line feed.
void write_line_end(text_file& file);
// Writes what is held back and closes the file (standard files are only flushed).
void close_file(text_file& file);
