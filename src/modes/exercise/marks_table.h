// The marks of a class as a CSV table (RFC 4180, CR LF line ends): a row per sheet, a column
// per kind of question with the number of right answers of that kind, and the total.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modes/exercise/sheet_marks.h"

// One sheet's row: its marks, or none for a sheet that could not be marked (its cells are
// left empty).
struct marks_row {
  std::string sheet;    // the sheet's path as the command line gave it
  std::string options;  // the options of --quiz that make its exercise
  std::optional<sheet_marks> marks;
};

// The header "sheet,options,right,total,add,del,LKP,KLP,deep,level,find" and a line per row.
std::vector<std::string> marks_table_lines(const std::vector<marks_row>& rows);
