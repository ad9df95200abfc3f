#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "runtime/io_errors.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

constexpr std::size_t input_capacity = 1 << 16;
constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char ctrl_z = 26;

// Opens `path`; -1 with errno set on failure. Opening a named pipe waits for its other end: a
// signal that cuts the wait short is acted on (Ctrl-C ends the program as Ctrl-C), and after a
// stop and continue the open is tried again.
int open_retrying(const std::string& path, int flags) {
  for (;;) {
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
    act_on_pending_signal();
  }
}

// Opens `path`, or stops with the code of the failure; `doing` says what failed in the
// stop's explanation ("cannot open the script tree.txt").
int open_or_stop(const std::string& path, int flags, const std::string& doing) {
  int fd = open_retrying(path, flags);
  if (fd < 0) {
    const int error = errno;
    run_time_stop(open_failure_code(error, path.c_str()), doing, error);
  }
  return fd;
}

bool is_folder(int fd) {
  struct stat info;
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// Stops for a read of `file` that failed with `error`. Kept out of line: the words of the stop
// would otherwise weigh on the line reader, into which the buffer's refill is inlined.
[[noreturn, gnu::cold, gnu::noinline]] void stop_reading(const text_file& file, int error) {
  run_time_stop(read_failure_code(error), "cannot read " + file.name, error);
}

// Fills the input buffer when it is used up; returns false at the end of the file.
bool fill_input(text_file& file) {
  if (file.input_position < file.input_end) return true;
  if (file.input_exhausted) return false;
  for (;;) {
    // A script from a pipe can keep the read waiting: Ctrl-C must still end the program,
    // also when it came just before the read began.
    if (wait_for_descriptor(file.fd, false, -1) == wait_outcome::signal) {
      act_on_pending_signal();
      continue;
    }
    ssize_t got = ::read(file.fd, file.input.get(), input_capacity);
    // Cut short by a signal, or a pipe that another program made non-blocking: the wait above
    // deals with both.
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got < 0) stop_reading(file, errno);
    file.input_position = 0;
    file.input_end = static_cast<std::size_t>(got);
    if (got == 0) file.input_exhausted = true;
    return got > 0;
  }
}

// Finds the first carriage return or Ctrl-Z in [from, to), or `to`, and notes whether a line
// feed comes before it. Text bytes all lie above Ctrl-Z, so eight bytes at a time are tested
// for one at or below it, and a short line usually costs a single test. Kept inline in both
// forms of the line reader: it is the inner loop of every line read.
[[gnu::always_inline]] inline const char* find_line_stop(const char* from, const char* to,
                                                         bool& saw_line_feed) {
  const char* p = from;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high_bits = 0x8080808080808080ull;
    while (to - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      // Flags the bytes below Ctrl-Z + 1; a borrow can flag a byte above a flagged one, so
      // only the lowest flag is sure, and the test goes on after it.
      std::uint64_t low = (word - ones * (ctrl_z + 1)) & ~word & high_bits;
      if (low == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(low) / 8;
      if (*p == carriage_return || *p == ctrl_z) return p;
      if (*p == line_feed) saw_line_feed = true;
      ++p;
    }
  }
  for (; p < to; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c > ctrl_z) continue;
    if (c == carriage_return || c == ctrl_z) return p;
    if (c == line_feed) saw_line_feed = true;
  }
  return to;
}

// Reads the next line; with `tell`, also fills in `facts`. One body for both, so that script
// mode and a reader that tells the user what was dropped cut lines alike, and script mode pays
// nothing for the facts.
template <bool tell>
void read_line_telling(text_file& file, std::string& line, line_facts* facts) {
  line.clear();
  file.line_irregular = 0;
  if constexpr (tell) *facts = line_facts{};
  while (fill_input(file)) {
    const char* begin = file.input.get() + file.input_position;
    const char* end = file.input.get() + file.input_end;
    bool saw_line_feed = false;
    const char* stop = find_line_stop(begin, end, saw_line_feed);
    if (saw_line_feed) {
      file.saw_lone_line_feed = true;
      file.line_irregular |= text_file::met_lone_line_feed;
    }
    std::size_t room = max_line_length - line.size();
    std::size_t length = static_cast<std::size_t>(stop - begin);
    if (length > room) [[unlikely]]
      file.line_irregular |= text_file::met_long_line;
    line.append(begin, length < room ? length : room);
    file.input_position += length;
    if constexpr (tell) {
      facts->length += length;
      if (saw_line_feed) facts->lone_line_feed = true;
    }
    if (stop == end) continue;
    if (*stop == ctrl_z) {
      file.stopped_at_ctrl_z = true;
      if constexpr (tell) facts->end = line_end::ctrl_z;
      return;  // the Ctrl-Z stays: it ends the file
    }
    if constexpr (tell) facts->end = line_end::carriage_return;
    ++file.input_position;  // the carriage return
    if (fill_input(file) && file.input[file.input_position] == line_feed) ++file.input_position;
    return;
  }
}

}  // namespace

void open_for_reading(text_file& file, const std::string& path, std::string_view role) {
  file.input = std::make_unique<char[]>(input_capacity);
  if (path.empty()) {
    file.fd = STDIN_FILENO;
    file.standard = true;
    file.name = "standard input";
    return;
  }
  file.name = std::string(role) + " " + path;
  int fd = open_or_stop(path, O_RDONLY | O_CLOEXEC, "cannot open " + file.name);
  if (is_folder(fd)) run_time_stop(stop_code::access_denied, "cannot open " + file.name, EISDIR);
  file.fd = fd;
}

int try_open_for_reading(text_file& file, const std::string& path) {
  int fd = open_retrying(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  if (is_folder(fd)) {
    ::close(fd);
    return EISDIR;
  }
  file.input = std::make_unique<char[]>(input_capacity);
  file.fd = fd;
  file.name = path;
  return 0;
}

void create_for_writing(text_file& file, const std::string& path, std::string_view role) {
  if (path.empty()) {
    file.fd = STDOUT_FILENO;
    file.standard = true;
    file.sink = &standard_output();
    file.name = "standard output";
    return;
  }
  file.name = std::string(role) + " " + path;
  int fd =
      open_or_stop(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, "cannot create " + file.name);
  file.fd = fd;
  file.own_sink = std::make_unique<output_sink>(fd, file.name);
  file.sink = file.own_sink.get();
}

bool at_end_of_file(text_file& file) {
  if (!fill_input(file)) return true;
  return file.input[file.input_position] == ctrl_z;
}

void read_line(text_file& file, std::string& line) {
  read_line_telling<false>(file, line, nullptr);
}

void read_line(text_file& file, std::string& line, line_facts& facts) {
  read_line_telling<true>(file, line, &facts);
}

std::uint64_t skip_rest_of_file(text_file& file) {
  std::uint64_t count = 0;
  while (fill_input(file)) {
    count += file.input_end - file.input_position;
    file.input_position = file.input_end;
  }
  return count;
}

void write_text(text_file& file, std::string_view text) {
  file.sink->write(text);
}

void write_line_end(text_file& file) {
  file.sink->write("\r\n");
}

void close_file(text_file& file) {
  if (file.sink != nullptr) file.sink->flush();
  if (!file.standard && file.fd >= 0) {
    int fd = file.fd;
    file.fd = -1;
    file.own_sink.reset();
    file.sink = nullptr;
    if (::close(fd) != 0 && errno != EINTR) {
      const int error = errno;
      run_time_stop(write_failure_code(error), "cannot write " + file.name, error);
    }
  }
}
