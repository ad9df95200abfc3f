// The drivers whose libraries were not found when the program was built: asking for one
// means graphics does not start.
#include <cstdio>

#include "picture/png_driver.h"
#include "picture/terminal_driver.h"
#include "picture/window_driver.h"

namespace {

[[maybe_unused]] std::unique_ptr<graphics_driver> not_built(const char* name) {
  std::fprintf(stderr, "bstbench: the %s graphics driver is not part of this build\r\n", name);
  return nullptr;
}

}  // namespace

#if !BSTBENCH_HAVE_WINDOW
std::unique_ptr<graphics_driver> open_window_driver() {
  return not_built("window");
}
#endif

#if !BSTBENCH_HAVE_TERMINAL
std::unique_ptr<graphics_driver> open_terminal_driver() {
  return not_built("terminal");
}
#endif

#if !BSTBENCH_HAVE_PNG
std::unique_ptr<graphics_driver> open_png_driver(const std::string&) {
  return not_built("png");
}
#endif
