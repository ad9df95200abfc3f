#include "destinations/files/html_player.h"

#include "destinations/files/json_text.h"
#include "destinations/files/page/body_html.h"
#include "destinations/files/page/head_html.h"
#include "destinations/files/page/player_css.h"
#include "destinations/files/page/player_js.h"
#include "destinations/files/svg_elements.h"
#include "graphics/finished_frame.h"

namespace {

// The style sheet and the script go into the page as they are: a closing tag inside either
// would end it early, and the rest would show as the page's text.
static_assert(player_css.find("</style") == std::string_view::npos);
static_assert(player_js.find("</script") == std::string_view::npos);

// The kinds of SVG element that the frames use, for the player: the code of each, its tag, its
// attributes in order, the attribute of its colour and whether it holds text.
std::string element_kinds() {
  std::string kinds = "<script type=\"application/json\" id=\"element-kinds\">{";
  bool first = true;
  for (const svg_element_kind& kind : svg_element_kinds) {
    if (!first) kinds += ',';
    first = false;
    append_json_string(kinds, std::string_view(&kind.code, 1));
    kinds += ":{\"tag\":";
    append_json_string(kinds, kind.tag);
    kinds += ",\"names\":[";
    for (std::size_t i = 0; i < kind.count; ++i) {
      if (i > 0) kinds += ',';
      append_json_string(kinds, kind.names[i]);
    }
    kinds += "],\"colour\":";
    append_json_string(kinds, kind.colour_attribute);
    kinds += kind.holds_text ? ",\"text\":true}" : ",\"text\":false}";
  }
  kinds += "}</script>\n";
  return kinds;
}

// `text` as HTML character data: a file name is shown as it is, never read as markup; bytes
// that are no UTF-8 are left to the browser, which shows them as the replacement character.
std::string html_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      out += "\u25A1";
    } else {
      out += c;
    }
  }
  return out;
}

void append_string_array(std::string& out, const std::vector<std::string>& strings) {
  out += '[';
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) out += ',';
    append_json_string(out, strings[i]);
  }
  out += ']';
}

}  // namespace

std::string html_page_start(const std::string& title) {
  // The head allows no source but the page's own inline style and script: nothing may be
  // fetched.
  std::string page(head_html);
  page += "<title>";
  page += title.empty() ? "bstbench: the pictures of a run" : html_text(title) + ": bstbench";
  page += "</title>\n";
  // The picture takes the width it is given and no more height than the window has; the
  // controls stand under it, the caption beside it or, in a narrow window, under the controls.
  page += "<style>\n";
  page += player_css;
  page += "</style>\n";
  // The player: reads the frames once the whole file is read (also one cut short), draws the
  // frame on show as SVG from its compact form, and keeps the counter, the slider, the caption
  // and the address (#frame=N) with it. Texts go in as text, never as markup.
  page += "<script>\n";
  page += player_js;
  page += "</script>\n";
  page += element_kinds();
  // The player itself (picture, controls, caption) with no frame yet.
  page += body_html;
  // The picture every frame is drawn into, exactly as the svg: file starts and ends.
  page += "<template id=\"picture\">";
  page += svg_picture_open;
  page += svg_picture_close;
  page += "</template>\n";
  return page;
}

std::string html_frame(const std::vector<std::string>& shapes,
                       const std::vector<std::string>& caption, const html_frame_size& size,
                       bool ahead) {
  std::string frame = "<script type=\"application/json\" class=\"frame-data\">{\"caption\":";
  if (caption.empty()) {
    append_string_array(frame, {std::string(unchanged_frame_caption)});
  } else {
    append_string_array(frame, caption);
  }
  if (ahead) frame += ",\"ahead\":true";
  if (size.width != 640 || size.height != 480 || size.text_scale != 1) {
    frame += ",\"size\":[" + std::to_string(size.width) + "," + std::to_string(size.height) + "," +
             std::to_string(svg_font_size(size.text_scale)) + "]";
  }
  // One string, a line per shape: a text never holds a line feed (it shows as a box).
  std::string lines;
  for (const std::string& shape : shapes) {
    if (!lines.empty()) lines += '\n';
    lines += shape;
  }
  frame += ",\"shapes\":";
  append_json_string(frame, lines);
  frame += "}</script>\n";
  return frame;
}

std::string html_frame_shape(const svg_element& element) {
  const svg_element_kind& kind = *element.kind;
  std::string shape(1, kind.code);
  for (std::size_t i = 0; i < kind.count; ++i) {
    if (i > 0) shape += ' ';
    shape += element.values[i];
  }
  if (kind.holds_text) {
    shape += ' ';
    for (char c : element.text) {
      if (font_shows(c)) {
        shape += c;
      } else {
        shape += "\u25A1";
      }
    }
  }
  return shape;
}

std::string html_colour_shape(const std::string& colour) {
  return "c" + colour;
}

std::string_view html_page_end() {
  return "</body>\n</html>\n";
}
