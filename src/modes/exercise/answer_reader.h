// A student's answer file, read line by line and piece by piece so that a line of any length
// (or a file of binary bytes) costs no more memory than what is compared. It takes the files
// that editors write: UTF-8 with or without a byte order mark, UTF-16 in either byte order
// with its byte order mark (turned into UTF-8 as it is read), and lines that end in LF, CR LF
// or CR alone. Bytes that are not UTF-8 are passed on as they are, and remembered for a note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One line of the file, without its line end and the blanks, tabs and carriage returns at its
// end.
struct answer_line {
  std::string text;     // the first bytes of the line (as many as the reader was asked to keep)
  bool longer = false;  // more than those bytes, not only blanks, follow on the line
  std::uint32_t line_number = 0;  // counted from 1, as an editor counts the lines of the file
  bool comment = false;           // it begins with "#"

  // Nothing but blanks on the line.
  bool blank() const { return text.empty() && !longer; }
};

// How the bytes of the file stand for text.
enum class answer_encoding : std::uint8_t {
  utf8,                 // UTF-8 (or ASCII) without a byte order mark
  utf8_with_mark,       // UTF-8 behind its byte order mark, which is not read as text
  utf16_little_endian,  // UTF-16 behind its byte order mark FF FE
  utf16_big_endian,     // UTF-16 behind its byte order mark FE FF
};

// What stands for a line end in the file, decided by the first one: CR alone (an old editor's
// line end), else LF with or without a CR before it.
enum class line_end_kind : std::uint8_t { not_seen, line_feed, carriage_return };

// The first place where the text is not UTF-8, for the note that says so.
struct encoding_fault {
  bool found = false;
  bool nul = false;               // a NUL byte (binary data, or UTF-16 without its mark)
  unsigned char byte = 0;         // the first byte that is not UTF-8
  std::uint32_t line_number = 0;  // the line that holds it
};

// An open answer file.
struct answer_reader {
  int fd = -1;
  std::unique_ptr<char[]> buffer;  // the text as UTF-8
  std::size_t position = 0;
  std::size_t end = 0;
  bool exhausted = false;
  bool started = false;  // the start of the file (its byte order mark) has been read
  answer_encoding encoding = answer_encoding::utf8;
  line_end_kind line_ends = line_end_kind::not_seen;
  std::uint32_t blank_lines_waiting = 0;  // CRs read ahead that ended empty lines
  std::uint32_t line_number = 0;
  // UTF-16: the bytes read and not yet turned into UTF-8, and a high surrogate waiting for its
  // low half.
  std::unique_ptr<char[]> raw;
  std::size_t raw_held = 0;
  std::uint32_t high_surrogate = 0;
  // UTF-8: how many continuation bytes the character being read still needs, and the range
  // the next one must lie in.
  int continuation_left = 0;
  unsigned char next_low = 0x80;
  unsigned char next_high = 0xbf;
  unsigned char utf8_lead = 0;  // the first byte of that character
  encoding_fault fault;
};

// Opens the answer file at `path`; returns 0, or the errno of the failure (EISDIR for a folder).
int open_answers(answer_reader& reader, const std::string& path);

// Reads the next line of the file, keeping at most `keep` bytes of it in `line`. Returns false
// at the end of the file. A failed read ends the program with its stop code.
bool next_line(answer_reader& reader, answer_line& line, std::size_t keep);

// The note the file's encoding calls for, naming the file as `path`: that UTF-16 was read, or
// where the text first is not UTF-8 (once, however many such bytes follow). Empty when the
// file is UTF-8 (a byte order mark needs no note). Complete once the file has been read.
std::string encoding_note(const answer_reader& reader, const std::string& path);

// Closes the file.
void close_answers(answer_reader& reader);
