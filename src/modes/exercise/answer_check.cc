#include "modes/exercise/answer_check.h"

#include <cstddef>

#include "runtime/number_text.h"

namespace {

// The values of a listing are separated by blanks, and a listing's line ends in one.
constexpr char blank = ' ';

// `text` without the blanks at its end (a listing's line ends in one).
std::string_view without_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == blank) text.remove_suffix(1);
  return text;
}

// "1st", "2nd", "3rd", "4th", ..., "11th", "12th", "13th", ..., "21st", ...
void append_ordinal(std::string& out, std::size_t n) {
  append_decimal(out, static_cast<std::int64_t>(n));
  std::size_t last_two = n % 100;
  if (last_two >= 11 && last_two <= 13) {
    out += "th";
    return;
  }
  switch (n % 10) {
    case 1:
      out += "st";
      break;
    case 2:
      out += "nd";
      break;
    case 3:
      out += "rd";
      break;
    default:
      out += "th";
      break;
  }
}

// The next value of a listing at or after `position`, or an empty view at its end; values
// are runs of bytes between blanks.
std::string_view next_value(std::string_view text, std::size_t& position) {
  while (position < text.size() && text[position] == blank) ++position;
  std::size_t start = position;
  while (position < text.size() && text[position] != blank) ++position;
  return text.substr(start, position - start);
}

// The number of the first value, counted from 1, in which `wrote` differs from `expected`
// ("-", the empty listing, has no values); 0 when all values agree and only the blanks
// between them differ.
std::size_t first_different_value(std::string_view expected, std::string_view wrote) {
  if (expected == "-") expected = {};
  std::size_t at_expected = 0;
  std::size_t at_wrote = 0;
  for (std::size_t number = 1;; ++number) {
    std::string_view want = next_value(expected, at_expected);
    std::string_view got = next_value(wrote, at_wrote);
    if (want != got) return number;
    if (want.empty()) return 0;
  }
}

}  // namespace

// Appends `text` in double quotes, cut at shown_answer_length bytes ("..." behind the quote
// when it was cut, or when `longer` says the text goes on), with every byte that is not
// printable ASCII, and the quote and backslash, written as an escape.
void append_shown_text(std::string& out, std::string_view text, bool longer) {
  static constexpr char hex_digits[] = "0123456789abcdef";
  bool cut = longer || text.size() > shown_answer_length;
  if (text.size() > shown_answer_length) text = text.substr(0, shown_answer_length);
  out += '"';
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += "\\x";
      out += hex_digits[byte >> 4];
      out += hex_digits[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
  if (cut) out += "...";
}

std::string_view expected_answer(std::string_view result_line) {
  std::string_view answer = without_trailing_blanks(result_line);
  return answer.empty() ? std::string_view("-") : answer;
}

answer_verdict mark_answer(std::string_view result_line, const answer_line* answer) {
  if (answer == nullptr) return answer_verdict::no_answer;
  bool same = !answer->longer && answer->text == expected_answer(result_line);
  return same ? answer_verdict::right : answer_verdict::wrong;
}

void append_verdict_line(std::string& out, const marked_command& command,
                         std::string_view result_line, const answer_line* answer) {
  out += "line ";
  append_decimal(out, command.line_number);
  if (command.answer_line_number != 0) {
    out += " (answer line ";
    append_decimal(out, command.answer_line_number);
    out += ')';
  }
  out += ": ";
  out += command.what;
  switch (mark_answer(result_line, answer)) {
    case answer_verdict::right:
      out += ": right";
      return;
    case answer_verdict::no_answer:
      out += ": no answer";
      return;
    case answer_verdict::wrong:
      break;
  }
  std::string_view expected = expected_answer(result_line);
  out += ": wrong: expected ";
  append_shown_text(out, expected, false);
  out += ", you wrote ";
  append_shown_text(out, answer->text, answer->longer);
  if (!command.listing) return;
  if (std::size_t number = first_different_value(expected, answer->text); number != 0) {
    out += " (from the ";
    append_ordinal(out, number);
    out += " value on)";
  } else {
    out += " (the values are right, the blanks between them are not: one blank each)";
  }
}
