#include "destinations/module/gif_destination.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "destinations/files/picture_file.h"
#include "destinations/files/whole_frames.h"
#include "runtime/messages.h"
#include "runtime/stops.h"

namespace {

// How long each frame shows, in hundredths of a second, when BSTBENCH_GIF_DELAY says nothing.
constexpr int default_delay = 100;
// The largest delay a frame can carry.
constexpr long longest_delay = 65535;

// The animation of the run: one file, written frame by frame.
struct animation {
  std::FILE* file = nullptr;
  GifFileType* gif = nullptr;
  std::string path;
  int delay = default_delay;
  int width = 0, height = 0;  // the animation's size: its first frame's (0 before it)
  bool failed = false;        // a write failed: no more frames, the failure already reported
  whole_frames frames;        // where the file ends after its header and after each frame
  bool placed = false;        // the file has its name, with a frame in it
};

animation the_animation;

int write_bytes(GifFileType* gif, const GifByteType* bytes, int length) {
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length),
                                      static_cast<std::FILE*>(gif->UserData)));
}

// BSTBENCH_GIF_DELAY as a number of hundredths of a second; a value that is no whole number
// from 0 to 65535 is noted on standard error and the default holds.
int frame_delay() {
  const char* setting = std::getenv("BSTBENCH_GIF_DELAY");
  if (setting == nullptr || *setting == '\0') return default_delay;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(setting, &end, 10);
  const bool digits_only = std::strspn(setting, "0123456789") == std::strlen(setting);
  if (digits_only && errno == 0 && *end == '\0' && value <= longest_delay) {
    return static_cast<int>(value);
  }
  tell(std::string("BSTBENCH_GIF_DELAY=") + setting +
       " is not a whole number of hundredths of a second from 0 to 65535; each frame shows for " +
       std::to_string(default_delay));
  return default_delay;
}

void report_failure(animation& run) {
  if (!run.failed) {
    tell("graphics image " + run.path + " could not be written");
  }
  run.failed = true;
}

// After a part of the file (the header, a frame) was written: marks its end when it reached
// the file, else takes back what of it did, so that the trailer follows the last whole frame.
void part_written(animation& run, bool written) {
  if (written && std::fflush(run.file) == 0) {
    run.frames.mark(run.file);
    return;
  }
  report_failure(run);
  run.frames.cut_back(run.file);
}

// The animation's size and palette, and the extension that makes viewers loop for ever.
bool write_header(GifFileType* gif, int width, int height) {
  std::array<GifColorType, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const rgb c = palette_colour(static_cast<std::uint8_t>(i));
    colours[i] = {c.red, c.green, c.blue};
  }
  ColorMapObject* palette = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (palette == nullptr) return false;
  EGifSetGifVersion(gif, true);
  const bool described = EGifPutScreenDesc(gif, width, height, 8, 0, palette) == GIF_OK;
  GifFreeMapObject(palette);
  static const GifByteType application[] = "NETSCAPE2.0";
  static const GifByteType loop_for_ever[] = {1, 0, 0};
  return described && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, application) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop_for_ever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The last step at every end of the program: the trailer that makes the file a complete
// animation, after the last frame that reached the file whole (one that did not fit was taken
// back). It needs no memory, so it works after a stop for exhausted memory too.
void finish_animation() {
  animation& run = the_animation;
  if (run.file == nullptr) return;
  // A run that ends before its first frame still leaves a whole GIF, of the standard size.
  if (run.gif != nullptr && run.width == 0) {
    run.width = screen::standard_width;
    run.height = screen::standard_height;
    part_written(run, write_header(run.gif, run.width, run.height));
  }
  int error = 0;
  const bool opened = run.gif != nullptr;
  bool written = opened && EGifCloseFile(run.gif, &error) == GIF_OK && std::fflush(run.file) == 0;
  if (opened && !written && run.frames.drop_last_frame(run.file)) {
    // No room for the one byte of the trailer after the last frame: after the one before.
    report_failure(run);
    static const char trailer = ';';
    written = std::fwrite(&trailer, 1, 1, run.file) == 1 && std::fflush(run.file) == 0;
  }
  run.gif = nullptr;
  // A write that failed before the first frame was whole leaves the old file.
  written = end_picture_file(run.file, written && (run.placed || !run.failed)) && written;
  if (!written) report_failure(run);
}

// An animation begun for a list that then could not start is taken back before it had a
// frame: the old file keeps its bytes and a later paint begins it anew.
void take_back_animation() {
  animation& run = the_animation;
  if (run.file == nullptr || run.placed) return;
  if (run.gif != nullptr) {
    int error = 0;
    EGifCloseFile(run.gif, &error);
    run.gif = nullptr;
  }
  discard_picture_file(run.file);
  run.failed = false;
  run.width = run.height = 0;
  run.frames = whole_frames{};
}

// Opens the animation's file at the first paint (`begun` then says so); false when it cannot
// be created.
bool start_animation(const std::string& path, bool& begun) {
  animation& run = the_animation;
  if (run.file != nullptr) return true;
  begun = true;
  run.file = create_picture_file(path, "image");
  if (run.file == nullptr) return false;
  run.path = path;
  run.delay = frame_delay();
  int error = 0;
  run.gif = EGifOpen(run.file, write_bytes, &error);
  if (run.gif == nullptr) report_failure(run);
  add_end_hook(end_hook_slot::driver_module, finish_animation);
  return true;
}

// The colour of the animation's pixel (x, y) for a frame of another size than the
// animation's: the frame scaled to fit, its shape kept and centred, black round it.
GifPixelType fitted_pixel(const screen& picture, int width, int height, int x, int y) {
  const double scale = std::min(static_cast<double>(width) / picture.width,
                                static_cast<double>(height) / picture.height);
  const double left = (width - picture.width * scale) / 2;
  const double top = (height - picture.height * scale) / 2;
  const int from_x = static_cast<int>(std::floor((x + 0.5 - left) / scale));
  const int from_y = static_cast<int>(std::floor((y + 0.5 - top) / scale));
  if (from_x < 0 || from_y < 0 || from_x >= picture.width || from_y >= picture.height) return 0;
  return picture.at(from_x, from_y);
}

// One frame: how long it shows, then every row of the animation. A frame of another size than
// the first (a tidy drawing of another tree) is scaled to fit the animation.
bool write_frame(const animation& run, const screen& picture) {
  GraphicsControlBlock timing{DISPOSAL_UNSPECIFIED, false, run.delay, NO_TRANSPARENT_COLOR};
  GifByteType control[4];
  EGifGCBToExtension(&timing, control);
  if (EGifPutExtension(run.gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) != GIF_OK ||
      EGifPutImageDesc(run.gif, 0, 0, run.width, run.height, false, nullptr) != GIF_OK) {
    return false;
  }
  const bool same_size = picture.width == run.width && picture.height == run.height;
  std::vector<GifPixelType> row(static_cast<std::size_t>(run.width));
  for (int y = 0; y < run.height; ++y) {
    for (int x = 0; x < run.width; ++x) {
      row[x] = same_size ? picture.at(x, y) : fitted_pixel(picture, run.width, run.height, x, y);
    }
    if (EGifPutLine(run.gif, row.data(), run.width) != GIF_OK) return false;
  }
  return true;
}

class gif_destination : public picture_destination {
 public:
  explicit gif_destination(bool begun_here) : begun_here_(begun_here) {}
  ~gif_destination() override {
    if (begun_here_ && !finished_) take_back_animation();
  }

  driver_number number() const override { return driver_number::gif; }

  // The frame goes into the file as soon as the drawing is complete; the file is flushed so
  // that it holds the frame while the program waits for Enter.
  // The file takes its name with its first frame: until then an old file there is left whole.
  void drawing_finished(const finished_frame& frame) override {
    finished_ = true;
    const screen& picture = frame.picture;
    animation& run = the_animation;
    if (run.failed || run.gif == nullptr) return;
    // The animation takes the size of its first frame.
    if (run.width == 0) {
      run.width = picture.width;
      run.height = picture.height;
      part_written(run, write_header(run.gif, run.width, run.height));
      if (run.failed) return;
    }
    part_written(run, write_frame(run, picture));
    if (run.failed || run.placed) return;
    if (place_picture_file(run.file)) {
      run.placed = true;
    } else {
      report_failure(run);
    }
  }

  bool takes_frames() const override { return !the_animation.failed; }
  std::string destination() const override { return the_animation.path; }

 private:
  const bool begun_here_;  // this start of graphics began the animation
  bool finished_ = false;  // the drawing reached the animation
};

}  // namespace

std::unique_ptr<picture_destination> open_gif_destination(const std::string& path) {
  bool begun = false;
  if (!start_animation(path, begun)) return nullptr;
  return std::make_unique<gif_destination>(begun);
}
