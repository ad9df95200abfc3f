#include "modes/exercise/marks_table.h"

#include <string_view>
#include <utility>

namespace {

// `text` as a CSV field: in double quotes, with each quote doubled, when it holds a comma, a
// quote, a line end or blanks at its ends; as it is otherwise.
std::string csv_field(std::string_view text) {
  bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

}  // namespace

std::vector<std::string> marks_table_lines(const std::vector<marks_row>& rows) {
  std::string header = "sheet,options,right,total";
  for (std::string_view kind : question_kinds) {
    header += ',';
    header += kind;
  }
  std::vector<std::string> lines = {header};
  for (const marks_row& row : rows) {
    std::string line = csv_field(row.sheet);
    line += ',';
    line += csv_field(row.options);
    if (row.marks) {
      for (std::uint32_t number : {row.marks->right, row.marks->total}) {
        line += ',';
        line += std::to_string(number);
      }
      for (std::uint32_t right : row.marks->right_of_kind) {
        line += ',';
        line += std::to_string(right);
      }
    } else {
      line.append(2 + question_kinds.size(), ',');
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
