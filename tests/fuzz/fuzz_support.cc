/*
 * Backs a test file with an anonymous memory descriptor that other code can open by path. A fuzz
 * target refills the same object for each input, so no disk file is made. Reads and writes here
 * pass explicit positions and loop over partial transfers. Failed set-up and transfer calls abort
 * through fail(), because a partly stored input would make later comparisons meaningless.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "destinations/choice/destination_choice.h"
#include "graphics/graphics.h"
#include "runtime/stops.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::abort();
}

// An end of the program during a fuzz run is a finding: ordinary scripts never stop.
void unexpected_end() {
  static const char message[] = "fuzz: the program ended through a stop\n";
  if (::write(STDERR_FILENO, message, sizeof message - 1) < 0) {
    // nothing more to tell
  }
  std::abort();
}

}  // namespace

memory_file::memory_file() : fd_(::memfd_create("bstbench-fuzz", MFD_CLOEXEC)) {
  if (fd_ < 0) fail("memfd_create");
  // Descriptor 5 gives "/proc/self/fd/5", which names this file only within this process and while
  // fd_ stays open.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

memory_file::~memory_file() {
  ::close(fd_);
}

void memory_file::fill(std::string_view bytes) {
  // Without this, 3 bytes written over 10 would leave 7 stale ones behind.
  if (::ftruncate(fd_, 0) != 0) fail("ftruncate");
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    // Zero counts as failure too, since the loop could otherwise spin without progress.
    if (n <= 0) fail("pwrite");
    done += static_cast<std::size_t>(n);
  }
}

std::string memory_file::contents() const {
  struct stat info;
  if (::fstat(fd_, &info) != 0) fail("fstat");
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) fail("pread");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

void prepare_fuzz_process() {
  int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0) fail("/dev/null");
  ::close(nothing);
  ::setenv("BSTBENCH_GRAPHICS", "log:/dev/null", 1);
  use_destination_opener(open_chosen_destination);
  add_end_hook(end_hook_slot::harness, unexpected_end);
}
