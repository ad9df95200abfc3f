// Fuzz target: marking answers. The input is cut in two, a script and an answer file (its
// first byte tells where). The result lines that marking compares with must be script mode's
// own, byte for byte as the plain reading of the rules writes them ("paint" answers "ok" for
// a tree that is not empty, without drawing); each command's verdict must be the one that a
// plain reading of the answer file gives; and every verdict line is printable text.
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

// The answers of an answer file read plainly: lines end at a line feed, blanks, tabs and
// carriage returns at their ends do not count, and empty lines and "#" lines are passed over.
std::vector<std::string> plain_answers(std::string_view file) {
  std::vector<std::string> answers;
  while (!file.empty()) {
    std::size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    if (line.starts_with('#')) continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    if (!line.empty()) answers.emplace_back(line);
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
    answers_left = answers_left && next_answer(reader, answer, keep);
    expect(answers_left == (commands < wanted_answers.size()), "answers miscounted", answer_bytes);
    const answer_line* given = answers_left ? &answer : nullptr;
    answer_verdict mark = mark_answer(result.line, given);
    answer_verdict plain_mark = !answers_left ? answer_verdict::no_answer
                                : wanted_answers[commands] == expected_answer(result.line)
                                    ? answer_verdict::right
                                    : answer_verdict::wrong;
    expect(mark == plain_mark, "a verdict differs from the plain reading", answer.text);
    verdict.clear();
    append_verdict_line(verdict, {result.line_number, result.chosen->keyword, true}, result.line,
                        given);
    for (char c : verdict)
      expect(c >= 0x20 && c < 0x7f, "a verdict byte is not printable", verdict);
    ++commands;
  }
  finish_script_results(run);
  close_answers(reader);
  expect(results == model::results(script_bytes, "ok\r\n"),
         "the result lines are not script mode's", script_bytes);
  return 0;
}
