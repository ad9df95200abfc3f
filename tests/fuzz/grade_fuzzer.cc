// Fuzz target: marking answers. The input is cut in two, a script and an answer file (its
// first byte tells where). The result lines that marking compares with must be script mode's
// own, byte for byte as the plain reading of the rules writes them ("paint" answers "ok" for
// a tree that is not empty, without drawing); each command's verdict must be the one that a
// plain reading of the answer file gives (its byte order mark, UTF-16, its kind of line end,
// an empty line for no answer); and every verdict line is printable text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "modes/exercise/answer_check.h"
#include "modes/exercise/answer_reader.h"
#include "modes/exercise/script_results.h"
#include "script_model.h"

namespace {

void expect(bool holds, const char* what, std::string_view text) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

void append_utf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xc0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xe0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  }
}

// The text of UTF-16 `bytes` as UTF-8: a half of a surrogate pair alone, and an odd last
// byte (with a high half before it), become U+FFFD.
std::string from_utf16(std::string_view bytes, bool little) {
  std::string text;
  std::uint32_t high = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t a = static_cast<unsigned char>(bytes[i]);
    std::uint32_t b = static_cast<unsigned char>(bytes[i + 1]);
    std::uint32_t unit = little ? a | b << 8 : a << 8 | b;
    bool low = unit >= 0xdc00 && unit <= 0xdfff;
    if (high != 0) {
      std::uint32_t first = high;
      high = 0;
      if (low) {
        append_utf8(text, 0x10000 + ((first - 0xd800) << 10) + (unit - 0xdc00));
        continue;
      }
      append_utf8(text, 0xfffd);
    }
    if (unit >= 0xd800 && unit <= 0xdbff) {
      high = unit;
    } else {
      append_utf8(text, low ? 0xfffd : unit);
    }
  }
  if (high != 0 || bytes.size() % 2 != 0) append_utf8(text, 0xfffd);
  return text;
}

// The text of an answer file: UTF-8 without its byte order mark, or UTF-16 behind its mark.
std::string text_of(std::string_view file) {
  if (file.starts_with("\xEF\xBB\xBF")) return std::string(file.substr(3));
  if (file.starts_with("\xFF\xFE")) return from_utf16(file.substr(2), true);
  if (file.starts_with("\xFE\xFF")) return from_utf16(file.substr(2), false);
  return std::string(file);
}

// Whether the lines of `text` end in CR alone: its first line end is a CR that no LF follows
// behind any further CRs.
bool lines_end_in_carriage_return(std::string_view text) {
  std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return false;
  std::size_t after = text.find_first_not_of('\r', end);
  return after == std::string_view::npos || text[after] != '\n';
}

// The lines of an answer file read plainly, but for comments: each without the blanks, tabs
// and carriage returns at its end, an empty one for a line that holds nothing else.
std::vector<std::string> plain_answers(std::string_view file) {
  std::string text = text_of(file);
  std::string_view rest = text;
  const bool carriage_returns = lines_end_in_carriage_return(rest);
  std::vector<std::string> answers;
  while (!rest.empty()) {
    std::size_t end = carriage_returns ? rest.find_first_of("\r\n") : rest.find('\n');
    std::string_view line = rest.substr(0, end);
    std::size_t next = end == std::string_view::npos ? rest.size() : end + 1;
    if (carriage_returns && end != std::string_view::npos && rest[end] == '\r' &&
        next < rest.size() && rest[next] == '\n')
      ++next;
    rest = rest.substr(next);
    if (line.starts_with('#')) continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    answers.emplace_back(line);
  }
  return answers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_fuzz_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t cut = rest.size() * data[0] / 255;
  std::string_view script_bytes = rest.substr(0, cut);
  std::string_view answer_bytes = rest.substr(cut);
  static memory_file script;
  static memory_file answers;
  script.fill(script_bytes);
  answers.fill(answer_bytes);

  script_results run;
  expect(start_script_results(run, script.path()) == 0, "the script did not open", script_bytes);
  answer_reader reader;
  expect(open_answers(reader, answers.path()) == 0, "the answers did not open", answer_bytes);
  std::vector<std::string> wanted_answers = plain_answers(answer_bytes);
  std::string results;
  std::string verdict;
  std::size_t commands = 0;
  bool answers_left = true;
  script_result result;
  answer_line answer;
  while (next_script_result(run, result)) {
    results.append(result.line);
    results += "\r\n";
    std::size_t keep = std::max(result.line.size(), shown_answer_length) + 1;
    while (answers_left && (answers_left = next_line(reader, answer, keep)) && answer.comment) {
    }
    expect(answers_left == (commands < wanted_answers.size()), "answers miscounted", answer_bytes);
    const answer_line* given = answers_left && !answer.blank() ? &answer : nullptr;
    answer_verdict mark = mark_answer(result.line, given);
    answer_verdict plain_mark =
        !answers_left || wanted_answers[commands].empty()          ? answer_verdict::no_answer
        : wanted_answers[commands] == expected_answer(result.line) ? answer_verdict::right
                                                                   : answer_verdict::wrong;
    expect(mark == plain_mark, "a verdict differs from the plain reading", answer.text);
    verdict.clear();
    append_verdict_line(
        verdict,
        {result.line_number, result.chosen->keyword, true, answers_left ? answer.line_number : 0},
        result.line, given);
    for (char c : verdict)
      expect(c >= 0x20 && c < 0x7f, "a verdict byte is not printable", verdict);
    ++commands;
  }
  expect(encoding_note(reader, answers.path()).find('\n') == std::string::npos,
         "the encoding note is more than a line", answer_bytes);
  finish_script_results(run);
  close_answers(reader);
  expect(results == model::results(script_bytes, "ok\r\n"),
         "the result lines are not script mode's", script_bytes);
  return 0;
}
