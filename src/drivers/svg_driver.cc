#include "drivers/svg_driver.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "drivers/picture_file.h"
#include "graphics/raster_paths.h"

namespace {

// Black background and the elements' common style: one-pixel strokes that end on the pixel
// they reach, as the screen's lines include both end points, without smoothing, so that a
// rendering lights the pixels the screen's rasteriser lights.
// The size is the screen's (%d stands for its width, then its height, in each pair).
constexpr char svg_head[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"%d\" "
    "viewBox=\"0 0 %d %d\">\n"
    "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#000000\"/>\n"
    "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" shape-rendering=\"crispEdges\" "
    "font-family=\"monospace\" font-size=\"8px\" xml:space=\"preserve\">\n";
constexpr char svg_tail[] = "</g>\n</svg>\n";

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
    } else if (c < ' ' || c > '~') {
      out += "&#x25A1;";
    } else {
      out += c;
    }
  }
  return out;
}

// A pixel's centre: the screen's pixel (x, y) is the unit square right of and below (x, y).
double centre(int coordinate) {
  return coordinate + 0.5;
}

class svg_driver : public graphics_driver {
 public:
  svg_driver(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
    std::fprintf(file_, svg_head, screen::width, screen::height, screen::width, screen::height,
                 screen::width, screen::height);
  }
  ~svg_driver() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  driver_number number() const override { return driver_number::svg; }
  bool records_operations() const override { return true; }

  void record(const drawing_operation& operation) override {
    if (file_ == nullptr) return;
    const auto& f = operation.fields;
    switch (operation.kind) {
      case operation_kind::ellipse:
        write_ellipse(f[0], f[1], f[2], f[3], std::abs(f[4]), std::abs(f[5]), operation.colour);
        break;
      case operation_kind::line_to:
        write_line(operation.from_x, operation.from_y, f[0], f[1], operation.colour);
        break;
      case operation_kind::text:
        std::fprintf(file_, "<text x=\"%d\" y=\"%d\" fill=\"%s\">%s</text>\n", f[0],
                     f[1] + text_baseline, colour_name(operation.colour).c_str(),
                     escaped(operation.text).c_str());
        break;
      default:  // the start, colours, moves and the close draw nothing themselves
        break;
    }
  }

  // The picture is complete as soon as the drawing is, so it can be looked at while the
  // program waits for Enter.
  void drawing_finished(const finished_frame&) override {
    std::fputs(svg_tail, file_);
    close_picture_file(file_, path_, "image", true);
  }

  std::string destination() const override { return path_; }

 private:
  void write_line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    std::fprintf(file_, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\"/>\n",
                 centre(x0), centre(y0), centre(x1), centre(y1), colour_name(colour).c_str());
  }

  // A whole outline, an arc of it, or the stroke or dot that the screen draws for a radius 0.
  void write_ellipse(int cx, int cy, int start, int end, int rx, int ry, std::uint8_t colour) {
    if (rx == 0 || ry == 0) {
      write_line(cx - rx, cy - ry, cx + rx, cy + ry, colour);
    } else if (end - start >= 360) {
      std::fprintf(file_, "<ellipse cx=\"%g\" cy=\"%g\" rx=\"%d\" ry=\"%d\" stroke=\"%s\"/>\n",
                   centre(cx), centre(cy), rx, ry, colour_name(colour).c_str());
    } else {
      write_arc(cx, cy, start, end, rx, ry, colour);
    }
  }

  // The arc runs counter-clockwise on the screen (y upwards) from `start` to `end` degrees;
  // an end below the start wraps round through 0.
  void write_arc(int cx, int cy, int start, int end, int rx, int ry, std::uint8_t colour) {
    const double from = normal_angle(start), to = normal_angle(end);
    const double sweep = to >= from ? to - from : to + 360 - from;
    const auto x = [&](double degrees) { return centre(cx) + rx * std::cos(radians(degrees)); };
    const auto y = [&](double degrees) { return centre(cy) - ry * std::sin(radians(degrees)); };
    std::fprintf(file_, "<path d=\"M %.3f %.3f A %d %d 0 %d 0 %.3f %.3f\" stroke=\"%s\"/>\n",
                 x(from), y(from), rx, ry, sweep > 180 ? 1 : 0, x(to), y(to),
                 colour_name(colour).c_str());
  }

  static double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

  std::FILE* file_;
  std::string path_;
};

}  // namespace

std::unique_ptr<graphics_driver> open_svg_driver(const std::string& path) {
  std::FILE* file = create_picture_file(path, "image");
  if (file == nullptr) return nullptr;
  return std::make_unique<svg_driver>(file, path);
}
