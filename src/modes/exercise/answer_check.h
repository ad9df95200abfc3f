// Marking one answer against the result line that script mode writes for its command, and the
// line that tells the student the verdict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "modes/exercise/answer_reader.h"

// The longest part of an answer, or of what was expected, that a verdict line shows.
constexpr std::size_t shown_answer_length = 200;

// Appends `text` in double quotes, cut at shown_answer_length bytes ("..." behind the quote
// when it was cut, or when `longer` says the text goes on), with every byte that is not
// printable ASCII, and the quote and backslash, written as an escape.
void append_shown_text(std::string& out, std::string_view text, bool longer);

// What an answer is worth.
enum class answer_verdict { right, wrong, no_answer };

// The answer that `result_line` (as script mode writes it, without its line end) asks for:
// the line without its trailing blanks, or "-" for an empty line.
std::string_view expected_answer(std::string_view result_line);

// Right when `answer` is the expected answer of `result_line`; no answer when `answer` is null.
answer_verdict mark_answer(std::string_view result_line, const answer_line* answer);

// One command as the verdict line names it.
struct marked_command {
  std::uint32_t line_number = 0;         // of the script
  std::string_view what;                 // the keyword, with the number where the command takes one
  bool listing = false;                  // LKP or KLP: a wrong answer says from which value on
  std::uint32_t answer_line_number = 0;  // of the answer file; 0 when no line answered it
};

// Appends the verdict line for `command` (without a line end): "line 7 (answer line 2): KLP:
// right", "line 9 (answer line 4): KLP: wrong: expected "...", you wrote "..." (from the 2nd
// value on)", or "line 12: deep: no answer" (the answer line is named where there is one). Texts
// are cut at shown_answer_length characters, and bytes that are not printable ASCII are shown as
// escapes (\t, \xNN), as are \ and ".
void append_verdict_line(std::string& out, const marked_command& command,
                         std::string_view result_line, const answer_line* answer);
