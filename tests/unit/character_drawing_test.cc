#include "graphics/character_drawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

drawing_operation operation(operation_kind kind, std::initializer_list<int> fields,
                            std::string_view text = {}, int from_x = 0, int from_y = 0) {
  drawing_operation op{};
  op.kind = kind;
  for (int f : fields) op.fields[op.field_count++] = f;
  op.text = text;
  op.from_x = from_x;
  op.from_y = from_y;
  return op;
}

std::vector<std::string> rows_of(const character_canvas& canvas, bool utf8 = true) {
  std::vector<std::string> rows;
  const std::string rendered = canvas.render(utf8);
  for (std::size_t start = 0, end; (end = rendered.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    rows.push_back(rendered.substr(start, end - start));
  }
  return rows;
}

// The characters of a rendered row, one per cell (a braille character is three bytes).
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    const std::size_t length = static_cast<unsigned char>(row[i]) >= 0x80 ? 3 : 1;
    cells.push_back(row.substr(i, length));
    i += length;
  }
  return cells;
}

std::string repeated(const std::string& cell, int times) {
  std::string row;
  for (int i = 0; i < times; ++i) row += cell;
  return row;
}

TEST(CharacterDrawing, TextStandsInTheCellOfItsTopLeftPoint) {
  character_drawing drawing;
  drawing.record(operation(operation_kind::text, {375, 67}, "50"));
  // At the right border a text moves left until it fits, so it is never cut.
  drawing.record(operation(operation_kind::text, {639, 479}, "-7"));
  // At 80 columns a cell is 8 pixels wide, one character of the screen's font; 23 rows
  // are 20.9 pixels each.
  const auto rows = rows_of(drawing.draw(80, 23));
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(rows[3], std::string(46, ' ') + "50");
  EXPECT_EQ(rows[22], std::string(78, ' ') + "-7");
  // At 120 by 40, 5.33 by 12.3 pixels.
  const auto wider = rows_of(drawing.draw(120, 40));
  EXPECT_EQ(wider[5], std::string(70, ' ') + "50");
}

TEST(CharacterDrawing, LinesRunThroughTheDotsOfTheirPixels) {
  character_drawing drawing;
  drawing.record(operation(operation_kind::line_to, {639, 0}, {}, 0, 0));    // along the top
  drawing.record(operation(operation_kind::line_to, {0, 479}, {}, 0, 0));    // down the left
  drawing.record(operation(operation_kind::line_to, {639, 479}, {}, 0, 0));  // the diagonal
  const auto rows = rows_of(drawing.draw(20, 10));
  ASSERT_EQ(rows.size(), 10u);
  // On 40 by 40 dots: the top dots of every cell, the left dots of every row, and the
  // diagonal one dot per dot row, two cells per row of cells.
  EXPECT_EQ(rows[0], "\u285F\u288D" + repeated("\u2809", 18));
  EXPECT_EQ(rows[1], "\u2847 \u2811\u2884");
  EXPECT_EQ(rows[9], "\u2847" + std::string(17, ' ') + "\u2811\u2884");
}

TEST(CharacterDrawing, EllipseOutlinePassesThroughItsFourExtremes) {
  character_drawing drawing;
  // 160 by 120 pixels are 40 by 24 dots on 80 by 24 cells (8 by 20 pixels a cell).
  drawing.record(operation(operation_kind::ellipse, {320, 240, 0, 360, 160, 120}));
  drawing.record(operation(operation_kind::text, {320, 240}, "7"));
  const auto rows = rows_of(drawing.draw(80, 24));
  ASSERT_EQ(rows.size(), 24u);
  // Centre dot (80, 48): the outline reaches dot rows 24 and 72 (rows 6 and 18, top dots)
  // and dot columns 40 and 120 (columns 20 and 60, left dots) on dot row 48 (row 12).
  EXPECT_EQ(rows[5], "");
  // The top of the outline runs flat through the top dots of row 6 around the middle, the
  // bottom through the top dots of row 18.
  EXPECT_EQ(cells_of(rows[6]).at(40), "\u2809");
  EXPECT_EQ(cells_of(rows[18]).at(40), "\u2809");
  EXPECT_EQ(rows[19], "");
  // Row 12: the left side in the left dots of column 20, the value from the centre cell 40,
  // the right side in the left dots of column 60, nothing else.
  const std::string side = "\u2847";
  EXPECT_EQ(rows[12],
            std::string(20, ' ') + side + std::string(19, ' ') + "7" + std::string(19, ' ') + side);
}

TEST(CharacterDrawing, SameOperationsDrawnAtAnotherSize) {
  character_drawing drawing;
  drawing.record(operation(operation_kind::move_to, {0, 0}));
  drawing.record(operation(operation_kind::set_colour, {15}));
  drawing.record(operation(operation_kind::line_to, {639, 0}, {}, 0, 0));
  drawing.record(operation(operation_kind::text, {0, 0}, "ab"));
  // At 4 columns a cell is 160 pixels wide: "c" would touch "ab", so it is left out. A blank
  // stands before each text shown.
  drawing.record(operation(operation_kind::text, {160, 0}, "c"));
  std::size_t left_out = 0;
  EXPECT_EQ(rows_of(drawing.draw(4, 1, left_out)), std::vector<std::string>({"ab\u2809\u2809"}));
  EXPECT_EQ(left_out, 1u);
  EXPECT_EQ(rows_of(drawing.draw(4, 1), false), std::vector<std::string>({"ab--"}));
  EXPECT_EQ(rows_of(drawing.draw(80, 2, left_out))[0],
            "ab" + repeated("\u2809", 17) + " c" + repeated("\u2809", 59));
  EXPECT_EQ(left_out, 0u);
}

}  // namespace

namespace {

TEST(CharacterDrawing, LevelsFromTheTreeKeepTextsOfOneHeightApart) {
  // In a tree deeper than the drawing has pixel rows, two levels can stand at one height.
  character_drawing drawing;
  drawing.record(operation(operation_kind::text, {0, 100}, "1"));
  drawing.record(operation(operation_kind::text, {320, 100}, "2"));
  auto rows = rows_of(drawing.draw(80, 23));
  EXPECT_EQ(rows[4], "1" + std::string(39, ' ') + "2");
  drawn_tree tree;
  tree.nodes.push_back({1, 0, child_side::root, 0, 0, 100, 0, 0});
  tree.nodes.push_back({2, 1, child_side::right, 0, 320, 100, 0, 0});
  drawing.take_levels(tree);
  rows = rows_of(drawing.draw(80, 23));
  EXPECT_EQ(rows[4], "1");
  EXPECT_EQ(rows[5], std::string(40, ' ') + "2");
}

}  // namespace
