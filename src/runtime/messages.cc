#include "runtime/messages.h"

#include <unistd.h>

#include <string>

void tell(std::string_view message) {
  std::string line = "bstbench: ";
  line.append(message);
  line.append("\r\n");
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
    if (written <= 0) return;  // nowhere left to tell
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}
