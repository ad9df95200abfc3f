/*
 * Writes the page text carried by the build to the one path given. The arguments and the presence
 * of a page are checked before the file is opened, so a refusal at either check leaves an existing
 * file as it was.
 */
#include "app/workbench_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/workbench_page_text.h"
#include "runtime/messages.h"

namespace {

constexpr int status_written = 0;
constexpr int status_not_written = 2;

int refuse(const std::string& message) {
  tell(message);
  return status_not_written;
}

}  // namespace

int write_workbench_page(std::span<char* const> arguments) {
  if (arguments.size() != 1 || arguments[0][0] == '\0') {
    return refuse(
        "--workbench needs the path of the page to write (bstbench --workbench PATH.html)");
  }
  if (workbench_page_text.empty()) {
    return refuse(
        "--workbench: this build has no workbench page; it is made where emscripten is installed "
        "(apt-get install emscripten node-acorn) when bstbench is built");
  }
  const std::string path = arguments[0];
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return refuse("cannot write " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(workbench_page_text.data(), 1, workbench_page_text.size(), file) ==
                 workbench_page_text.size();
  const int write_error = errno;
  // fclose stands first in the condition so that the file is closed even after a short write. Its
  // result counts too, since buffered bytes may reach the disk, and fail, only there.
  written = std::fclose(file) == 0 && written;
  if (!written) {
    return refuse("cannot write " + path + ": " + std::strerror(written ? errno : write_error));
  }
  return status_written;
}
