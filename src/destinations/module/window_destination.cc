#include "destinations/module/window_destination.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/messages.h"

namespace {

// The colour the window shows at (x, y) of a `width` by `height` surface for a picture of
// another size than the standard screen: the picture scaled to fit, its shape kept and
// centred. A shrunk pixel takes the highest colour number of the picture's pixels it covers,
// so one-pixel lines and the values stay lit; black round the picture.
std::uint8_t fitted_colour(const screen& picture, int width, int height, int x, int y) {
  const double scale = std::min(static_cast<double>(width) / picture.width,
                                static_cast<double>(height) / picture.height);
  const double left = (width - picture.width * scale) / 2;
  const double top = (height - picture.height * scale) / 2;
  const int x0 = static_cast<int>(std::floor((x - left) / scale));
  const int y0 = static_cast<int>(std::floor((y - top) / scale));
  const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1 - left) / scale)));
  const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1 - top) / scale)));
  std::uint8_t colour = 0;
  for (int from_y = std::max(y0, 0); from_y < std::min(y1, picture.height); ++from_y) {
    for (int from_x = std::max(x0, 0); from_x < std::min(x1, picture.width); ++from_x) {
      colour = std::max(colour, picture.at(from_x, from_y));
    }
  }
  return colour;
}

// Copies `picture` into the window's surface and shows it: the standard screen pixel for
// pixel from the top-left corner, a drawing of its own size scaled to fit the window.
void show(SDL_Window* window, const screen& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  Uint32 colours[16];
  for (std::uint8_t c = 0; c < 16; ++c) {
    rgb value = palette_colour(c);
    colours[c] = SDL_MapRGB(surface->format, value.red, value.green, value.blue);
  }
  const bool fitted = !picture.standard();
  const int width = fitted ? surface->w : std::min(surface->w, picture.width);
  const int height = fitted ? surface->h : std::min(surface->h, picture.height);
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      Uint32 pixel =
          colours[fitted ? fitted_colour(picture, surface->w, surface->h, x, y) : picture.at(x, y)];
      Uint8* target = row + x * bytes;
      switch (bytes) {
        case 4:
          *reinterpret_cast<Uint32*>(target) = pixel;
          break;
        case 2:
          *reinterpret_cast<Uint16*>(target) = static_cast<Uint16>(pixel);
          break;
        default:
          SDL_memcpy(target, &pixel, static_cast<std::size_t>(bytes));
          break;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window);
}

// A drawing of its own size gets a window that can be resized, as large as the drawing but no
// larger than most of the display, with the drawing's shape.
void fit_window_to(SDL_Window* window, const screen& picture) {
  SDL_Rect usable{0, 0, 1280, 960};
  SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable);
  const double room =
      std::min({1.0, usable.w * 0.9 / picture.width, usable.h * 0.9 / picture.height});
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, std::max(static_cast<int>(picture.width * room), 160),
                    std::max(static_cast<int>(picture.height * room), 120));
}

// False for the library's stand-ins that it falls back to when no display answers: their
// windows are never seen, so the user would wait for Enter in front of nothing.
bool shows_on_a_display(const char* video_driver) {
  if (video_driver == nullptr) return false;
  for (const char* hidden : {"offscreen", "dummy"}) {
    if (SDL_strcmp(video_driver, hidden) == 0) return false;
  }
  return true;
}

// Why the library found no display: which of the display variables were set and did not
// answer, or that none was.
std::string no_display_reason() {
  std::string reason = "no display to show it on (";
  std::string tried;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    if (!tried.empty()) tried += " and ";
    tried += std::string(variable) + "=" + value;
  }
  reason +=
      tried.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : tried + " did not answer";
  return reason + ")";
}

// Keeps what the libraries write to standard error from the user while it lives. Looking for
// a display, they report each one that does not answer in lines of their own (with bare line
// feeds); the driver says itself why the window did not start. Standard error is given back
// when the guard ends, however the code it guards returned.
class quiet_standard_error {
 public:
  quiet_standard_error() {
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (saved_ < 0) return;
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~quiet_standard_error() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  quiet_standard_error(const quiet_standard_error&) = delete;
  quiet_standard_error& operator=(const quiet_standard_error&) = delete;

 private:
  int saved_;
};

// Starts the library's video and opens the window on a display; null, with `problem` saying
// why, when there is no window to be seen.
SDL_Window* start_window(std::string& problem) {
  // Ctrl-C stays the console's Ctrl-Break: the library must not take the signals over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = SDL_GetError();
    return nullptr;
  }
  if (!shows_on_a_display(SDL_GetCurrentVideoDriver())) {
    problem = no_display_reason();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window =
      SDL_CreateWindow("bstbench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       screen::standard_width, screen::standard_height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return window;
}

class window_destination : public picture_destination {
 public:
  explicit window_destination(SDL_Window* window) : window_(window) {}
  ~window_destination() override {
    quiet_standard_error quiet;
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  driver_number number() const override { return driver_number::window; }
  bool is_screen() const override { return true; }

  // Repaints when the picture is new or the window was uncovered; Enter in the window or a
  // request to close it ends the console's wait.
  bool idle(const screen& picture) override {
    bool enter = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          enter = true;
          break;
        case SDL_KEYDOWN:
          if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            enter = true;
          }
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) enter = true;
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              event.window.event == SDL_WINDOWEVENT_SHOWN) {
            stale_ = true;
          }
          break;
        default:
          break;
      }
    }
    if (!picture.standard() && !fitted_) {
      fit_window_to(window_, picture);
      fitted_ = true;
    }
    if (stale_) {
      show(window_, picture);
      stale_ = false;
    }
    return enter;
  }

 private:
  SDL_Window* window_;
  bool stale_ = true;
  bool fitted_ = false;  // the window took the size of a drawing of its own size
};

}  // namespace

std::unique_ptr<picture_destination> open_window_destination() {
  std::string problem;
  SDL_Window* window;
  {
    quiet_standard_error quiet;
    window = start_window(problem);
  }
  if (window == nullptr) {
    tell("graphics window: " + problem);
    return nullptr;
  }
  return std::make_unique<window_destination>(window);
}
