/*
 * Looks up each question of the key in the sheet by its label, counts right answers per kind, then
 * adds those counts up over a class. The per-kind arrays of a sheet's marks and of the class sums
 * share the index order of question_kinds, so a position means the same kind throughout. Marking
 * sheets comes first; the summary needs only their counts.
 */
#include "modes/exercise/sheet_marks.h"

#include <algorithm>

#include "modes/exercise/answer_check.h"

namespace {

// The place of `keyword` in question_kinds; the last kind's when it is none of them, which
// an exercise never makes.
std::size_t kind_index(std::string_view keyword) {
  // The fallback keeps the index inside the per-kind arrays, which the caller uses without a
  // check.
  auto found = std::find(question_kinds.begin(), question_kinds.end(), keyword);
  return found == question_kinds.end() ? question_kinds.size() - 1
                                       : static_cast<std::size_t>(found - question_kinds.begin());
}

// The median of `numbers` (not empty), as a text: a whole number, or one with ".5".
std::string median_text(std::vector<std::uint32_t> numbers) {
  // The vector came by value, so sorting leaves the caller's order alone.
  std::sort(numbers.begin(), numbers.end());
  std::size_t middle = numbers.size() / 2;
  if (numbers.size() % 2 == 1) return std::to_string(numbers[middle]);
  // The sum is taken in 64 bits because two 32-bit counts could wrap. For 3 and 4 it is 7: 7 / 2
  // gives 3 and the odd rest adds ".5", so "3.5".
  std::uint64_t twice = std::uint64_t{numbers[middle - 1]} + numbers[middle];
  return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

}  // namespace

sheet_marks mark_sheet(answer_sheet& sheet, const std::vector<quiz_question>& key) {
  sheet_marks marks;
  for (const quiz_question& question : key) {
    std::size_t kind = kind_index(question.keyword);
    ++marks.total;
    // Counted before the answer is looked for, so a missing or blank answer still counts as asked,
    // just not as right.
    ++marks.asked_of_kind[kind];
    const answer_line* given =
        take_sheet_answer(sheet, sheet_label(question.line_number, question.what));
    if (given == nullptr || given->blank()) continue;
    if (mark_answer(question.answer, given) != answer_verdict::right) continue;
    ++marks.right;
    ++marks.right_of_kind[kind];
  }
  return marks;
}

std::vector<std::string> class_summary_lines(const std::vector<sheet_marks>& marked,
                                             std::size_t unmarked) {
  std::vector<std::string> lines;
  std::string count = std::to_string(marked.size()) + " of " +
                      std::to_string(marked.size() + unmarked) + " sheets marked";
  lines.push_back(count);
  // With no marks there is no median to take, and the minima below would keep their starting value
  // UINT32_MAX.
  if (marked.empty()) return lines;
  std::vector<std::uint32_t> rights;
  std::uint32_t fewest = UINT32_MAX;
  std::uint32_t most = 0;
  std::uint32_t least_total = UINT32_MAX;
  std::uint32_t most_total = 0;
  std::array<std::uint64_t, question_kinds.size()> right{};
  std::array<std::uint64_t, question_kinds.size()> asked{};
  for (const sheet_marks& marks : marked) {
    rights.push_back(marks.right);
    fewest = std::min(fewest, marks.right);
    most = std::max(most, marks.right);
    least_total = std::min(least_total, marks.total);
    most_total = std::max(most_total, marks.total);
    for (std::size_t k = 0; k < question_kinds.size(); ++k) {
      right[k] += marks.right_of_kind[k];
      asked[k] += marks.asked_of_kind[k];
    }
  }
  std::string spread = "right answers per sheet: median " + median_text(rights);
  // When all sheets have equally many questions the total stands beside the median, as in "median
  // 6.5 of 10, range 5 to 8"; otherwise the range of totals follows at the end.
  if (least_total == most_total) spread += " of " + std::to_string(most_total);
  spread += ", range " + std::to_string(fewest) + " to " + std::to_string(most);
  if (least_total != most_total) {
    spread += " (sheets of " + std::to_string(least_total) + " to " + std::to_string(most_total) +
              " questions)";
  }
  lines.push_back(spread);
  for (std::size_t k = 0; k < question_kinds.size(); ++k) {
    lines.push_back(std::string(question_kinds[k]) + ": " + std::to_string(right[k]) + " of " +
                    std::to_string(asked[k]) + " right");
  }
  return lines;
}
