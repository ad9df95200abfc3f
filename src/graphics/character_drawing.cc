#include "graphics/character_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "graphics/label_placement.h"
#include "graphics/raster_paths.h"
#include "graphics/screen.h"

namespace {

// The colour of the tree's texts; any other marks an emphasised one.
constexpr int plain_text_colour = 15;
// The width of one character of the screen's font, in pixels.
constexpr int font_cell = 8;

// `a` divided by `b` (positive), rounded down also below 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The mapping of screen pixels onto a canvas, in whole numbers, so that a point on the edge
// between two cells falls in the same cell whatever the size.
struct canvas_scale {
  std::int64_t dot_columns, dot_rows, columns, rows;
  std::int64_t width, height;  // the drawing's size in pixels

  canvas_scale(const character_canvas& canvas, int drawing_width, int drawing_height)
      : dot_columns(canvas.dot_columns()),
        dot_rows(canvas.dot_rows()),
        columns(canvas.columns()),
        rows(canvas.rows()),
        width(drawing_width),
        height(drawing_height) {}

  // The dot that the middle of pixel (x, y) falls in.
  int dot_x(int x) const {
    return static_cast<int>(floor_div((2 * std::int64_t{x} + 1) * dot_columns, 2 * width));
  }
  int dot_y(int y) const {
    return static_cast<int>(floor_div((2 * std::int64_t{y} + 1) * dot_rows, 2 * height));
  }
  // A length in pixels as the nearest whole number of dots; the sign stays.
  int dots_across(int length) const { return scaled_length(length, dot_columns, width); }
  int dots_down(int length) const { return scaled_length(length, dot_rows, height); }
  // The cell that the point (x, y) falls in.
  int column(int x) const { return static_cast<int>(floor_div(x * columns, width)); }
  int row(int y) const { return static_cast<int>(floor_div(y * rows, height)); }

  static int scaled_length(int length, std::int64_t dots, std::int64_t pixels) {
    const std::int64_t magnitude =
        (2 * std::abs(std::int64_t{length}) * dots + pixels) / (2 * pixels);
    return static_cast<int>(length < 0 ? -magnitude : magnitude);
  }
};

std::int16_t field(const drawing_operation& operation, int index) {
  return static_cast<std::int16_t>(operation.fields[index]);
}

}  // namespace

void character_drawing::record(const drawing_operation& operation) {
  shape s{operation.kind, 0, 0, 0, 0, 0, 0};
  switch (operation.kind) {
    case operation_kind::drawing_size:
      width_ = std::max(operation.fields[0], 1);
      height_ = std::max(operation.fields[1], 1);
      return;
    case operation_kind::line_to:
      s.a = static_cast<std::int16_t>(operation.from_x);
      s.b = static_cast<std::int16_t>(operation.from_y);
      s.c = field(operation, 0);
      s.d = field(operation, 1);
      break;
    case operation_kind::ellipse:
      s.a = field(operation, 0);
      s.b = field(operation, 1);
      s.c = field(operation, 2);
      s.d = field(operation, 3);
      s.e = field(operation, 4);
      s.f = field(operation, 5);
      break;
    case operation_kind::text: {
      s.a = field(operation, 0);
      s.b = field(operation, 1);
      // A text longer than a screen line cannot show more than a screen line's characters.
      const std::string_view text = operation.text.substr(0, 0xFFFD);
      s.text_start = static_cast<std::uint32_t>(texts_.size());
      // Characters have no colour: a text drawn in another colour than white, which only
      // emphasis uses, is marked with brackets instead, one character either side of it, so
      // that its own characters stay where they stand.
      const bool marked = operation.colour != plain_text_colour;
      if (marked) {
        s.a = static_cast<std::int16_t>(std::max(0, s.a - font_cell));
        texts_ += '[';
      }
      texts_ += text;
      if (marked) texts_ += ']';
      s.text_length = static_cast<std::uint16_t>(texts_.size() - s.text_start);
      break;
    }
    default:
      return;
  }
  shapes_.push_back(s);
}

void character_drawing::take_levels(const drawn_tree& tree) {
  text_levels_.clear();
  text_levels_.reserve(tree.nodes.size());
  for (const drawn_node& n : tree.nodes) text_levels_.push_back(n.level);
}

character_canvas character_drawing::draw(int columns, int rows) const {
  std::size_t texts_left_out = 0;
  return draw(columns, rows, texts_left_out);
}

character_canvas character_drawing::draw(int columns, int rows, std::size_t& texts_left_out) const {
  std::vector<std::string> left_out;
  character_canvas canvas = draw(columns, rows, left_out);
  texts_left_out = left_out.size();
  return canvas;
}

character_canvas character_drawing::draw(int columns, int rows,
                                         std::vector<std::string>& left_out) const {
  character_canvas canvas(columns, rows);
  const canvas_scale scale(canvas, width_, height_);
  auto plot = [&canvas](int x, int y) { canvas.plot_dot(x, y); };
  std::vector<const shape*> texts;
  for (const shape& s : shapes_) {
    if (s.kind == operation_kind::line_to) {
      trace_line(scale.dot_x(s.a), scale.dot_y(s.b), scale.dot_x(s.c), scale.dot_y(s.d), plot);
    } else if (s.kind == operation_kind::ellipse) {
      trace_ellipse(scale.dot_x(s.a), scale.dot_y(s.b), s.c, s.d, scale.dots_across(s.e),
                    scale.dots_down(s.f), plot);
    } else {
      texts.push_back(&s);
    }
  }
  std::vector<label_request> requests;
  requests.reserve(texts.size());
  // Deeper than the drawing has pixel rows, several levels stand at one height: only the
  // tree tells them apart.
  const bool levels_known = text_levels_.size() == texts.size();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const shape* s = texts[i];
    const std::int64_t level = levels_known ? std::int64_t{text_levels_[i]} : s->b;
    requests.push_back({scale.column(s->a), scale.row(s->b), s->text_length, level});
  }
  const std::vector<label_place> places = place_labels(requests, canvas.columns(), canvas.rows());
  left_out.clear();
  // A blank before each text, so that no stroke reads as its sign ("-" before "5") and two
  // texts on a row stand apart; texts are placed at least one cell apart, so it never takes
  // a cell of another.
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].shown) {
      if (requests[i].length > 0) {
        left_out.emplace_back(
            std::string_view(texts_).substr(texts[i]->text_start, texts[i]->text_length));
      }
      continue;
    }
    canvas.write_text(places[i].column - 1, places[i].row, " ");
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].shown) continue;
    canvas.write_text(places[i].column, places[i].row,
                      std::string_view(texts_).substr(texts[i]->text_start, texts[i]->text_length));
  }
  return canvas;
}
