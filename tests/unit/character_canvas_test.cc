#include "graphics/character_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The rendered rows without their CR LF ends.
std::vector<std::string> rows_of(const std::string& rendered) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = rendered.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    rows.push_back(rendered.substr(start, end - start));
  }
  EXPECT_EQ(start, rendered.size()) << "text after the last CR LF";
  return rows;
}

TEST(CharacterCanvas, EachDotIsItsBrailleDot) {
  // Braille dots 1 to 8: down the left column 1, 2, 3, 7; down the right 4, 5, 6, 8.
  struct dot_case {
    int x, y;
    const char* braille;
  } cases[] = {
      {0, 0, "\u2801"}, {0, 1, "\u2802"}, {0, 2, "\u2804"}, {1, 0, "\u2808"},
      {1, 1, "\u2810"}, {1, 2, "\u2820"}, {0, 3, "\u2840"}, {1, 3, "\u2880"},
  };
  for (const dot_case& c : cases) {
    character_canvas canvas(2, 1);
    canvas.plot_dot(2 + c.x, c.y);  // in the second cell
    EXPECT_EQ(canvas.render(true), std::string(" ") + c.braille + "\r\n") << c.x << "," << c.y;
  }
  character_canvas full(1, 1);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) full.plot_dot(x, y);
  }
  EXPECT_EQ(full.render(true), "\u28FF\r\n");
}

TEST(CharacterCanvas, TextWinsOverDotsAndIsClippedAtTheEdges) {
  character_canvas canvas(6, 3);
  for (int x = 0; x < canvas.dot_columns(); ++x) canvas.plot_dot(x, 4);  // row 1, top dots
  canvas.write_text(2, 1, "50");
  canvas.write_text(4, 0, "1234");    // runs past the right edge
  canvas.write_text(-2, 2, "-7a\t");  // starts left of the canvas; a tab is no character
  canvas.write_text(0, 3, "lost");    // below the canvas
  canvas.write_text(0, -1, "lost");
  EXPECT_EQ(rows_of(canvas.render(true)),
            (std::vector<std::string>{"    12", "\u2809\u280950\u2809\u2809", "a?"}));
}

TEST(CharacterCanvas, RowsEndInCrLfWithoutTrailingBlanks) {
  character_canvas canvas(5, 4);
  canvas.plot_dot(0, 4);
  canvas.write_text(1, 2, "x ");
  EXPECT_EQ(canvas.render(true), "\r\n\u2801\r\n x\r\n\r\n");
  EXPECT_EQ(canvas.render(false), "\r\n.\r\n x\r\n\r\n");
}

TEST(CharacterCanvas, DotsAsAsciiStrokes) {
  // Dots given as (x, y) within one cell.
  struct stroke_case {
    std::vector<std::pair<int, int>> dots;
    char stroke;
  } cases[] = {
      {{{0, 2}}, '.'},          {{{0, 0}, {1, 0}}, '-'},
      {{{0, 3}, {1, 3}}, '-'},  {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}, '|'},
      {{{0, 1}, {0, 2}}, '|'},  {{{0, 0}, {0, 1}, {1, 2}, {1, 3}}, '\\'},
      {{{0, 0}, {1, 1}}, '\\'}, {{{1, 0}, {1, 1}, {0, 2}, {0, 3}}, '/'},
      {{{1, 1}, {0, 2}}, '/'},
  };
  for (const stroke_case& c : cases) {
    character_canvas canvas(1, 1);
    for (auto [x, y] : c.dots) canvas.plot_dot(x, y);
    EXPECT_EQ(canvas.render(false), std::string(1, c.stroke) + "\r\n") << c.stroke;
  }
}

}  // namespace
