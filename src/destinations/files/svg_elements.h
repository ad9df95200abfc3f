// The SVG form of the drawing, shared by the drivers that write it: the svg: file and the
// frames of the html: page. Each operation that draws becomes one element whose attributes
// light the pixels the screen's rasteriser lights (see svg_elements.cc).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/drawing_operation.h"

// One kind of element the drawing uses, with the attributes it carries in the order written.
struct svg_element_kind {
  char code;                              // one letter that names the kind in a compact form
  std::string_view tag;                   // "ellipse", "line", "path", "text"
  std::array<std::string_view, 4> names;  // the attributes, colour excepted
  std::size_t count;                      // how many of `names` are used
  std::string_view colour_attribute;      // "stroke" for outlines, "fill" for text
  bool holds_text;                        // the element's content is the operation's text
};

// Every kind of element, in no particular order.
extern const std::array<svg_element_kind, 4> svg_element_kinds;

// One element of the picture: its kind, the attribute values in the order of its kind's names,
// its colour ("#RRGGBB") and, for a text, the text as drawn (see font_shows).
struct svg_element {
  const svg_element_kind* kind;
  std::array<std::string, 4> values;
  std::string colour;
  std::string_view text;
};

// The start of an SVG picture of the 640 by 480 screen: the svg element, a black background
// and the group whose style every element shares; svg_picture_close ends it. A file puts the
// XML declaration (svg_declaration) before it.
extern const std::string_view svg_declaration;
extern const std::string_view svg_picture_open;
extern const std::string_view svg_picture_close;

// The start of an SVG picture of a drawing `width` by `height` pixels whose texts are drawn
// `text_scale` times the 8 by 8 font's size: svg_picture_open for the standard screen, else
// the same with that size, a larger font and each text centred on its x (see svg_element_for).
std::string svg_picture_open_for(int width, int height, int text_scale);

// The text of one SVG picture built from the drawing's operations, for the svg: file and for
// every other place that shows the picture as the file has it. The picture's start waits for
// its first element, so that a drawing that gives its size first (the tidy layout) gets it.
class svg_picture_builder {
 public:
  // Appends to `out` what `operation` adds to the picture.
  void record(const drawing_operation& operation, std::string& out);
  // Appends the picture's end to `out`, after its start when nothing was drawn.
  void finish(std::string& out);

 private:
  void begin(std::string& out);

  int width_ = 640, height_ = 480, text_scale_ = 1;
  bool begun_ = false;
};

// The font size of the texts of a drawing with `text_scale`, in pixels: 8 for the standard
// screen; above 1, as large as fits a cell of 8 * `text_scale` pixels with a monospace font.
int svg_font_size(int text_scale);

// The element that draws `operation`; none for operations that draw nothing themselves (the
// start, colours, moves, the size and the close). A text drawn larger than the 8 by 8 font
// (`text_scale` above 1) is given by the middle of its top edge, as the picture's style then
// anchors texts at their middle, so that it stands centred where the screen draws it.
std::optional<svg_element> svg_element_for(const drawing_operation& operation);

// True when the 8 by 8 font shows `c` as itself; it shows every other character as an empty
// box, and so do the pictures that write text (U+25A1).
bool font_shows(char c);

// `element` as one line of SVG markup, its text escaped as XML character data.
std::string svg_markup(const svg_element& element);
