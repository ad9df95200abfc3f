// A worksheet to print: one LaTeX document with a page for each exercise (the instructions,
// the commands numbered as in the exercise's script, a box for each answer and the label of
// the answer sheet's line), or, as the key, with the answers in the boxes and the tree the
// exercise leaves drawn. It needs only the packages geometry, array, longtable, graphicx and
// tikz.
#pragma once

#include <string>
#include <vector>

#include "modes/exercise/quiz_key.h"

// One exercise of the worksheet.
struct worksheet_page {
  std::string command_line;               // "bstbench --quiz --seed 42 ..."
  std::string seed;                       // "42"
  std::vector<std::string> explanations;  // what the commands do, line by line
  std::vector<quiz_question> questions;   // the commands with their answers
  std::string tree_picture;               // the key's tikzpicture; empty on a worksheet
};

// The document: a worksheet, or with `key` the key (the answers in the boxes).
std::string worksheet_document(const std::vector<worksheet_page>& pages, bool key);
