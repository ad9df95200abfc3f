// The drawing as the character picture needs it: the lines, ellipse outlines and texts of the
// graphics operations, kept so that the picture can be made again at any size (a terminal
// that is resized while the picture is up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/character_canvas.h"
#include "graphics/drawing_operation.h"
#include "graphics/finished_frame.h"
#include "graphics/screen.h"

class character_drawing {
 public:
  // Takes the lines, ellipses and texts; the other operations change nothing in the picture.
  void record(const drawing_operation& operation);
  // The levels of the texts, from the tree the drawing shows: the drawing writes one text per
  // node, in pre-order, as `tree` lists the nodes. Without it (or when the counts differ)
  // texts at one height of the drawing count as one level.
  void take_levels(const drawn_tree& tree);

  // The drawing on a canvas of `columns` by `rows` cells, onto which the drawing's screen (640
  // by 480, or the size the drawing chose) is mapped whole: lines and outlines in dots, and each
  // text from the cell in which its top-left point falls, placed whole or left out as place_labels
  // says (label_placement.h), with a blank cell before it so that no stroke reads as part of it.
  // `texts_left_out` receives how many texts are not shown.
  character_canvas draw(int columns, int rows, std::size_t& texts_left_out) const;
  // The same, with the texts not shown in `left_out`, in the order drawn.
  character_canvas draw(int columns, int rows, std::vector<std::string>& left_out) const;
  // The same, for a caller that does not count what is left out.
  character_canvas draw(int columns, int rows) const;

 private:
  // One shape, in screen pixels. A text's characters are in `texts_` from `text_start`.
  struct shape {
    operation_kind kind;
    std::int16_t a, b, c, d, e, f;
    std::uint32_t text_start = 0;
    std::uint16_t text_length = 0;
  };

  std::vector<shape> shapes_;
  std::string texts_;
  std::vector<std::uint32_t> text_levels_;  // empty: not known
  int width_ = screen::standard_width;      // the drawing's size in pixels
  int height_ = screen::standard_height;
};
