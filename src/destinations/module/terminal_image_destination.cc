#include "destinations/module/terminal_image_destination.h"

#include <chafa.h>

#include <string>
#include <vector>

#include "destinations/screens/alternate_screen_destination.h"
#include "runtime/console.h"

extern char** environ;

namespace {

// The richest way of showing pixels that the terminal's description offers; symbols when it
// offers no image protocol.
ChafaPixelMode best_pixel_mode(ChafaTermInfo* info) {
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    return CHAFA_PIXEL_MODE_KITTY;
  }
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) return CHAFA_PIXEL_MODE_SIXELS;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    return CHAFA_PIXEL_MODE_ITERM2;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

ChafaCanvasMode best_canvas_mode(ChafaTermInfo* info) {
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  }
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
    return CHAFA_CANVAS_MODE_INDEXED_256;
  }
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) {
    return CHAFA_CANVAS_MODE_INDEXED_16;
  }
  return CHAFA_CANVAS_MODE_FGBG;
}

// The picture as an image in the terminal's own protocol, fitted to the terminal with one row
// kept free for the line typed at the console; lines ended by CR LF.
std::string render(const screen& picture) {
  const terminal_size size = measure_terminal();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);

  gint columns = size.columns, rows = size.rows > 1 ? size.rows - 1 : 1;
  // The cell size was told when the driver started; a terminal that stops telling it is
  // taken to have cells twice as high as wide.
  const gfloat font_ratio = size.cell_height > 0 ? static_cast<gfloat>(size.cell_width) /
                                                       static_cast<gfloat>(size.cell_height)
                                                 : 0.5f;
  chafa_calc_canvas_geometry(picture.width, picture.height, &columns, &rows, font_ratio, TRUE,
                             FALSE);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_pixel_mode(config, best_pixel_mode(info));
  chafa_canvas_config_set_canvas_mode(config, best_canvas_mode(info));
  chafa_canvas_config_set_cell_geometry(config, size.cell_width, size.cell_height);

  std::vector<guint8> rgba(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      rgb colour = palette_colour(picture.at(x, y));
      guint8* pixel = &rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
      pixel[3] = 0xFF;
    }
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), picture.width,
                               picture.height, picture.width * 4);
  GString* printed = chafa_canvas_print(canvas, info);

  std::string text;
  for (gsize i = 0; i < printed->len; ++i) {
    if (printed->str[i] == '\n') text += '\r';
    text += printed->str[i];
  }
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  return text;
}

class terminal_image_destination : public alternate_screen_destination {
 public:
  driver_number number() const override { return driver_number::terminal; }
  bool is_screen() const override { return true; }

  // The picture goes out once, when the console first waits; below it the cursor stands
  // ready for the line typed to end the wait.
  bool idle(const screen& picture) override {
    if (!shown_) {
      console_write("\x1b[H");
      console_write(render(picture));
      console_write("\x1b[0m\r\n\x1b[?25h");
      console_flush();
      shown_ = true;
    }
    return false;
  }

 private:
  bool shown_ = false;
};

// Whether the terminal's description offers an image protocol and the terminal tells its cell
// size in pixels, without which an image cannot be fitted to the cells.
bool terminal_shows_images() {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  const bool images = best_pixel_mode(info) != CHAFA_PIXEL_MODE_SYMBOLS;
  chafa_term_info_unref(info);
  return images && measure_terminal().cell_width > 0;
}

}  // namespace

std::unique_ptr<picture_destination> open_terminal_image_destination() {
  if (!terminal_shows_images()) return nullptr;
  alternate_screen_destination::enter_alternate_screen();
  return std::make_unique<terminal_image_destination>();
}
