/*
 * Replays an exercise's commands on a new tree and returns the drawing of the final tree as text.
 * The drawing goes through a scratch file, which the graphics setting names only while a scoped
 * object lives. Closing the graphics comes before reading the file back, and the file is removed
 * once its text is in memory.
 */
#include "modes/exercise/key_picture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "graphics/graphics.h"
#include "modes/exercise/captured_command.h"
#include "modes/operations/operation_table.h"
#include "picture/tree_picture.h"
#include "runtime/messages.h"
#include "tree/search_tree.h"

namespace {

// BSTBENCH_GRAPHICS set to a value for as long as this lives, then as it was.
class graphics_setting {
 public:
  explicit graphics_setting(const std::string& value) {
    // Kept as a string of its own, since setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) before_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~graphics_setting() {
    if (before_) {
      ::setenv(name, before_->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A copy would restore the old value a second time, at its own destruction.
  graphics_setting(const graphics_setting&) = delete;
  graphics_setting& operator=(const graphics_setting&) = delete;

 private:
  static constexpr const char* name = "BSTBENCH_GRAPHICS";
  std::optional<std::string> before_;
};

std::string read_whole_file(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char piece[1 << 14];
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
    text.append(piece, got);
  std::fclose(file);
  return text;
}

}  // namespace

std::string key_tree_picture(const quiz_settings& settings, const quiz& exercise) {
  auto tree_root = std::make_unique<search_tree>();
  // Set before the first command runs, because each del must follow this rule.
  tree_root->rule = settings.rule;
  result_capture capture;
  start_result_capture(capture);
  for (const quiz_command& command : exercise.commands) {
    run_captured(*find_keyword(command.keyword), *tree_root, command.number, capture);
  }
  const char* folder = std::getenv("TMPDIR");
  std::string path =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/bstbench-key-XXXXXX";
  // mkstemp writes the name it chose over the six X in `path`, so the steps below use the file it
  // created.
  int fd = ::mkstemp(path.data());
  if (fd < 0) {
    tell("note: the key's tree is not drawn: no scratch file can be made in " + path);
    return {};
  }
  ::close(fd);
  {
    graphics_setting tikz("tikz:" + path);
    // A paint's drawing, started as a frame that no pause follows: nothing waits for Enter or
    // tells where the picture went.
    if (start_file_graphics()) {
      draw_tree_in_layout(*tree_root, nullptr);
      drawing_finished();
      close_graphics();
    }
  }
  // The file began empty, so when nothing was drawn into it the result is the empty text that
  // callers take as no picture.
  std::string picture = read_whole_file(path);
  ::unlink(path.c_str());
  return picture;
}
