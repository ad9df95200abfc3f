#include "destinations/files/svg_elements.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "graphics/raster_paths.h"
#include "graphics/screen.h"

const std::array<svg_element_kind, 4> svg_element_kinds = {{
    {'e', "ellipse", {"cx", "cy", "rx", "ry"}, 4, "stroke", false},
    {'l', "line", {"x1", "y1", "x2", "y2"}, 4, "stroke", false},
    {'p', "path", {"d"}, 1, "stroke", false},
    {'t', "text", {"x", "y"}, 2, "fill", true},
}};

const std::string_view svg_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Black background and the elements' common style: one-pixel strokes that end on the pixel
// they reach, as the screen's lines include both end points, without smoothing, so that a
// rendering lights the pixels the screen's rasteriser lights.
const std::string_view svg_picture_open =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"640\" height=\"480\" "
    "viewBox=\"0 0 640 480\">\n"
    "<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>\n"
    "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" shape-rendering=\"crispEdges\" "
    "font-family=\"monospace\" font-size=\"8px\" xml:space=\"preserve\">\n";
const std::string_view svg_picture_close = "</g>\n</svg>\n";

int svg_font_size(int text_scale) {
  // A monospace font is about 0.6 em wide, and its digits about 0.75 em high: 18 pixels fill
  // a cell of 16 by 16 without leaving it.
  return text_scale <= 1 ? 8 : text_scale * 9;
}

void svg_picture_builder::record(const drawing_operation& operation, std::string& out) {
  if (operation.kind == operation_kind::drawing_size) {
    width_ = static_cast<int>(operation.fields[0]);
    height_ = static_cast<int>(operation.fields[1]);
    text_scale_ = static_cast<int>(operation.fields[2]);
    return;
  }
  if (const std::optional<svg_element> element = svg_element_for(operation)) {
    begin(out);
    out += svg_markup(*element);
  }
}

void svg_picture_builder::finish(std::string& out) {
  begin(out);
  out += svg_picture_close;
}

void svg_picture_builder::begin(std::string& out) {
  if (begun_) return;
  begun_ = true;
  out += svg_declaration;
  out += svg_picture_open_for(width_, height_, text_scale_);
}

std::string svg_picture_open_for(int width, int height, int text_scale) {
  if (width == 640 && height == 480 && text_scale <= 1) return std::string(svg_picture_open);
  const std::string w = std::to_string(width), h = std::to_string(height);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" +
         h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" + "<rect x=\"0\" y=\"0\" width=\"" + w +
         "\" height=\"" + h + "\" fill=\"#000000\"/>\n" +
         "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" "
         "shape-rendering=\"crispEdges\" "
         "font-family=\"monospace\" font-size=\"" +
         std::to_string(svg_font_size(text_scale)) +
         (text_scale > 1 ? "px\" text-anchor=\"middle\" xml:space=\"preserve\">\n"
                         : "px\" xml:space=\"preserve\">\n");
}

namespace {

const svg_element_kind& ellipse_kind = svg_element_kinds[0];
const svg_element_kind& line_kind = svg_element_kinds[1];
const svg_element_kind& path_kind = svg_element_kinds[2];
const svg_element_kind& text_kind = svg_element_kinds[3];

// The baseline of a text lies this far below its top edge: the 8-pixel cell's last row is
// left for descenders.
constexpr int text_baseline = 7;

// "#RRGGBB" of palette colour `colour`.
std::string colour_name(std::uint8_t colour) {
  const rgb c = palette_colour(colour);
  char name[8];
  std::snprintf(name, sizeof name, "#%02X%02X%02X", c.red, c.green, c.blue);
  return name;
}

// A pixel's centre: the screen's pixel (x, y) is the unit square right of and below (x, y).
std::string centre(int coordinate) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", coordinate + 0.5);
  return text;
}

svg_element line_element(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  return {&line_kind, {centre(x0), centre(y0), centre(x1), centre(y1)}, colour_name(colour), {}};
}

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// The arc runs counter-clockwise on the screen (y upwards) from `start` to `end` degrees; an
// end below the start wraps round through 0.
svg_element arc_element(int cx, int cy, int start, int end, int rx, int ry, std::uint8_t colour) {
  const double from = normal_angle(start), to = normal_angle(end);
  const double sweep = to >= from ? to - from : to + 360 - from;
  const auto x = [&](double degrees) { return cx + 0.5 + rx * std::cos(radians(degrees)); };
  const auto y = [&](double degrees) { return cy + 0.5 - ry * std::sin(radians(degrees)); };
  char d[160];
  std::snprintf(d, sizeof d, "M %.3f %.3f A %d %d 0 %d 0 %.3f %.3f", x(from), y(from), rx, ry,
                sweep > 180 ? 1 : 0, x(to), y(to));
  return {&path_kind, {d}, colour_name(colour), {}};
}

// A whole outline, an arc of it, or the stroke or dot that the screen draws for a radius 0.
svg_element ellipse_element(int cx, int cy, int start, int end, int rx, int ry,
                            std::uint8_t colour) {
  if (rx == 0 || ry == 0) return line_element(cx - rx, cy - ry, cx + rx, cy + ry, colour);
  if (end - start >= 360) {
    return {&ellipse_kind,
            {centre(cx), centre(cy), std::to_string(rx), std::to_string(ry)},
            colour_name(colour),
            {}};
  }
  return arc_element(cx, cy, start, end, rx, ry, colour);
}

// `text` as XML character data; characters that the font shows as an empty box become one.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (!font_shows(c)) {
      out += "&#x25A1;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<svg_element> svg_element_for(const drawing_operation& operation) {
  const auto& f = operation.fields;
  switch (operation.kind) {
    case operation_kind::ellipse:
      return ellipse_element(f[0], f[1], f[2], f[3], std::abs(f[4]), std::abs(f[5]),
                             operation.colour);
    case operation_kind::line_to:
      return line_element(operation.from_x, operation.from_y, f[0], f[1], operation.colour);
    case operation_kind::text: {
      const int scale = operation.text_scale;
      // Larger texts are anchored at their middle: the cell's width of each character.
      const int x = scale <= 1 ? f[0] : f[0] + static_cast<int>(operation.text.size()) * 4 * scale;
      return svg_element{&text_kind,
                         {std::to_string(x), std::to_string(f[1] + text_baseline * scale)},
                         colour_name(operation.colour),
                         operation.text};
    }
    default:  // the start, colours, moves and the close draw nothing themselves
      return std::nullopt;
  }
}

bool font_shows(char c) {
  return c >= ' ' && c <= '~';
}

std::string svg_markup(const svg_element& element) {
  const svg_element_kind& kind = *element.kind;
  std::string markup = "<";
  markup += kind.tag;
  for (std::size_t i = 0; i < kind.count; ++i) {
    markup += ' ';
    markup += kind.names[i];
    markup += "=\"";
    markup += element.values[i];
    markup += '"';
  }
  markup += ' ';
  markup += kind.colour_attribute;
  markup += "=\"";
  markup += element.colour;
  markup += '"';
  if (kind.holds_text) {
    markup += '>';
    markup += escaped(element.text);
    markup += "</";
    markup += kind.tag;
    markup += ">\n";
  } else {
    markup += "/>\n";
  }
  return markup;
}
