/*
 * Writes the lines of an answer sheet and reads a filled-in one back into a map from label to
 * answer. Labels are the join between the two directions: sheet_label builds them for writing, and
 * reading brings the student's spelling to the same single-blank form so that an exact lookup
 * finds them. The answer_sheet carries the state: reading fills it, take_sheet_answer marks
 * entries as used, and unmarked_sheet_lines reports what is left, so it must run after the last
 * answer has been taken.
 */
#include "modes/exercise/answer_sheet.h"

#include <algorithm>
#include <utility>

#include "modes/exercise/answer_check.h"
#include "runtime/number_text.h"

namespace {

// The most notes on unmarked lines one sheet gives; the rest are counted.
constexpr std::size_t shown_unmarked_lines = 5;

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// `text` trimmed, with every run of blanks and tabs inside it made one blank: a label the
// student's editor spaced differently is still the same label.
std::string normal_label(std::string_view text) {
  std::string label;
  bool space = false;
  for (char c : trimmed(text)) {
    if (is_space(c)) {
      space = true;
      continue;
    }
    // The blank is written only once another character follows, so "28 \t add   45" becomes "28
    // add 45".
    if (space) label += ' ';
    space = false;
    label += c;
  }
  return label;
}

}  // namespace

std::string sheet_label(std::uint32_t line_number, std::string_view what) {
  std::string label;
  append_decimal(label, line_number);
  label += ' ';
  label += what;
  return label;
}

std::string sheet_line(std::string_view label, std::string_view answer) {
  std::string line(label);
  line += ": ";
  line += answer;
  return line;
}

std::vector<std::string> answer_sheet_lines(std::string_view exercise_command,
                                            const std::vector<quiz_question>& questions,
                                            bool with_answers) {
  std::vector<std::string> lines = {
      std::string(sheet_first_line_start) + std::string(exercise_command),
      "# The answer sheet of that exercise: write each answer after the colon of its",
      "# line (the exercise's line number and command); leave it empty to skip a",
      "# question. To mark it: bstbench --grade EXERCISE SHEET",
  };
  for (const quiz_question& question : questions) {
    lines.push_back(sheet_line(sheet_label(question.line_number, question.what),
                               with_answers ? std::string_view(question.answer) : ""));
  }
  return lines;
}

// The view returned points into `first.text`, so it is valid only until that line is read into
// again. A start line that names no command also gives an empty view.
std::string_view sheet_exercise(const answer_line& first) {
  std::string_view text = first.text;
  // The blank after the colon may be lost to an editor that trims lines.
  std::string_view start = sheet_first_line_start.substr(0, sheet_first_line_start.size() - 1);
  if (!first.comment || !text.starts_with(start)) return {};
  return trimmed(text.substr(start.size()));
}

void read_answer_sheet(answer_reader& reader, answer_sheet& sheet) {
  answer_line line;
  while (next_line(reader, line, sheet_answer_length)) {
    if (line.comment || line.blank()) continue;
    // The first colon ends the label; later ones belong to the answer.
    std::size_t colon = line.text.find(':');
    if (colon == std::string::npos) {
      sheet.without_label.push_back(line.line_number);
      continue;
    }
    std::string label = normal_label(std::string_view(line.text).substr(0, colon));
    answer_sheet::labelled_answer given;
    // Blanks in front must go because marking compares the text exactly; the reader strips only
    // those at the end.
    given.answer.text = trimmed(std::string_view(line.text).substr(colon + 1));
    given.answer.longer = line.longer;
    given.answer.line_number = line.line_number;
    // emplace leaves an existing entry alone, so the first line with a label counts, even if its
    // answer is empty.
    if (!sheet.answers.emplace(std::move(label), std::move(given)).second)
      sheet.repeated.push_back(line.line_number);
  }
}

const answer_line* take_sheet_answer(answer_sheet& sheet, std::string_view label) {
  auto found = sheet.answers.find(std::string(label));
  if (found == sheet.answers.end()) return nullptr;
  found->second.used = true;
  // The pointer leads into the map's own entry and stays good while that entry exists, even if the
  // map grows.
  return &found->second.answer;
}

std::vector<std::string> unmarked_sheet_lines(const answer_sheet& sheet, const std::string& path) {
  std::vector<std::pair<std::uint32_t, std::string>> unmarked;
  for (const auto& [label, given] : sheet.answers) {
    if (given.used) continue;
    std::string shown = ": ";
    append_shown_text(shown, label, false);
    unmarked.emplace_back(given.answer.line_number, shown + " labels no command of the exercise");
  }
  for (std::uint32_t line : sheet.without_label)
    unmarked.emplace_back(line, " has no label (LINE COMMAND: ANSWER)");
  for (std::uint32_t line : sheet.repeated)
    unmarked.emplace_back(line, " repeats a label of a line above");
  // The map yields its entries in no fixed order; sorting the pairs by line number first puts all
  // three kinds of note in file order.
  std::sort(unmarked.begin(), unmarked.end());
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < unmarked.size() && i < shown_unmarked_lines; ++i) {
    std::string note = "note: " + path + " line ";
    append_decimal(note, unmarked[i].first);
    notes.push_back(note + unmarked[i].second + "; it is not marked");
  }
  // With 7 unmarked lines, five get their own note and this one says "2 more lines are not
  // marked".
  if (unmarked.size() > shown_unmarked_lines) {
    std::string note = "note: " + path + ": ";
    append_decimal(note, static_cast<std::int64_t>(unmarked.size() - shown_unmarked_lines));
    notes.push_back(note + " more lines are not marked");
  }
  return notes;
}
