#include "destinations/module/gif_destination.h"

#include <gif_lib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  bool failed = false;  // a write failed: no more frames, the failure already reported
  whole_frames frames;  // where the file ends after its header and after each frame
  bool placed = false;  // the file has its name, with a frame in it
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

// The screen's size and palette, and the extension that makes viewers loop for ever.
bool write_header(GifFileType* gif) {
  std::array<GifColorType, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const rgb c = palette_colour(static_cast<std::uint8_t>(i));
    colours[i] = {c.red, c.green, c.blue};
  }
  ColorMapObject* palette = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (palette == nullptr) return false;
  EGifSetGifVersion(gif, true);
  const bool described =
      EGifPutScreenDesc(gif, screen::width, screen::height, 8, 0, palette) == GIF_OK;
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
  if (run.gif == nullptr) {
    report_failure(run);
  } else {
    part_written(run, write_header(run.gif));
  }
  add_end_hook(end_hook_slot::driver_module, finish_animation);
  return true;
}

// One frame: how long it shows, then every row of the screen.
bool write_frame(GifFileType* gif, int delay, const screen& picture) {
  GraphicsControlBlock timing{DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
  GifByteType control[4];
  EGifGCBToExtension(&timing, control);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof control, control) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, screen::width, screen::height, false, nullptr) != GIF_OK) {
    return false;
  }
  std::array<GifPixelType, screen::width> row;
  for (int y = 0; y < screen::height; ++y) {
    for (int x = 0; x < screen::width; ++x) row[x] = picture.at(x, y);
    if (EGifPutLine(gif, row.data(), screen::width) != GIF_OK) return false;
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
    part_written(run, write_frame(run.gif, run.delay, picture));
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
