// A student's answer file: one answer per line, LF or CR LF, read piece by piece so that a
// line of any length (or a file of binary bytes) costs no more memory than what is compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One answer line, without its line end and the blanks, tabs and carriage returns at its end.
struct answer_line {
  std::string text;     // the first bytes of the answer (as many as the reader was asked to keep)
  bool longer = false;  // more than those bytes, not only blanks, follow on the line
};

// An open answer file.
struct answer_reader {
  int fd = -1;
  std::unique_ptr<char[]> buffer;
  std::size_t position = 0;
  std::size_t end = 0;
  bool exhausted = false;
};

// Opens the answer file at `path`; returns 0, or the errno of the failure (EISDIR for a folder).
int open_answers(answer_reader& reader, const std::string& path);

// Reads up to the next answer, passing over lines that begin with "#" and lines that hold
// nothing but blanks. Keeps at most `keep` bytes of it in `answer`. Returns false at the end
// of the file. A failed read ends the program with its stop code.
bool next_answer(answer_reader& reader, answer_line& answer, std::size_t keep);

// Closes the file.
void close_answers(answer_reader& reader);
