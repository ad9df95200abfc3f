#include "destinations/files/tikz_destination.h"

#include <gtest/gtest.h>

#include "tree_tool_run.h"

namespace {

constexpr char minimal_document[] =
    "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\input{tree.tikz}\n"
    "\\end{document}\n";

// The tree 0 with the left child -32768 and the right child 32767, as the drawing places it.
drawn_tree extreme_values() {
  return {{{0, 0, child_side::root, 0, 300, 67, 100, 33},
           {-32768, 1, child_side::left, 0, 100, 200, 50, 33},
           {32767, 1, child_side::right, 0, 500, 200, 50, 33}}};
}

// An empty tree is only ever drawn as a step of a run (a paint of an empty tree draws nothing),
// so it is reached here rather than through the program.
TEST(TikzPicture, EmptyTreeGivesAnEmptyPictureThatCompiles) {
  const std::string picture = tikz_picture({});
  EXPECT_EQ(picture.find("\\node"), std::string::npos);
  EXPECT_EQ(picture.find("\\path"), std::string::npos);
  EXPECT_TRUE(lines_end_with_cr_lf(picture));
  if (!tool_found("pdflatex")) GTEST_SKIP() << "pdflatex is needed (scripts/install-deps)";
  EXPECT_TRUE(tool_accepts({{"tree.tikz", picture}, {"doc.tex", minimal_document}},
                           "pdflatex -interaction=nonstopmode -halt-on-error doc.tex"));
}

TEST(TikzPicture, ValuesAreInMathModeWithTheirSign) {
  const std::string picture = tikz_picture(extreme_values());
  for (const char* value : {"{$0$}", "{$-32768$}", "{$32767$}"}) {
    EXPECT_NE(picture.find(value), std::string::npos) << value;
  }
  EXPECT_TRUE(lines_end_with_cr_lf(picture));
}

}  // namespace
