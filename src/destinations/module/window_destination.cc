#include "destinations/module/window_destination.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/messages.h"

namespace {

// Copies `picture` into the window's surface and shows it.
void show(SDL_Window* window, const screen& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  Uint32 colours[16];
  for (std::uint8_t c = 0; c < 16; ++c) {
    rgb value = palette_colour(c);
    colours[c] = SDL_MapRGB(surface->format, value.red, value.green, value.blue);
  }
  const int width = surface->w < screen::width ? surface->w : screen::width;
  const int height = surface->h < screen::height ? surface->h : screen::height;
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      Uint32 pixel = colours[picture.at(x, y)];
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
  SDL_Window* window = SDL_CreateWindow("bstbench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        screen::width, screen::height, SDL_WINDOW_SHOWN);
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
    if (stale_) {
      show(window_, picture);
      stale_ = false;
    }
    return enter;
  }

 private:
  SDL_Window* window_;
  bool stale_ = true;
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
