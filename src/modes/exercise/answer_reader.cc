#include "modes/exercise/answer_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "runtime/io_errors.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

constexpr std::size_t buffer_capacity = 1 << 16;

// What may stand at the end of an answer without counting: blanks, tabs and the carriage
// return of a CR LF line end (or of a stray one).
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Refills the buffer once it is used up; false at the end of the file.
bool fill(answer_reader& reader) {
  if (reader.position < reader.end) return true;
  if (reader.exhausted) return false;
  for (;;) {
    ssize_t got = ::read(reader.fd, reader.buffer.get(), buffer_capacity);
    if (got < 0 && errno == EINTR) {
      act_on_pending_signal();
      continue;
    }
    if (got < 0) {
      const int error = errno;
      run_time_stop(read_failure_code(error), "cannot read the answer file", error);
    }
    reader.position = 0;
    reader.end = static_cast<std::size_t>(got);
    reader.exhausted = got == 0;
    return got > 0;
  }
}

// What one raw line holds, told without keeping more of it than was asked for.
struct line_reading {
  bool comment = false;   // it begins with "#"
  bool any_line = false;  // a line was there at all (false at the end of the file)
};

// Reads one raw line: its first `keep` bytes into `answer.text`, and whether text that is not
// only blanks follows them into `answer.longer`.
line_reading read_raw_line(answer_reader& reader, answer_line& answer, std::size_t keep) {
  line_reading reading;
  answer.text.clear();
  answer.longer = false;
  bool first = true;
  while (fill(reader)) {
    reading.any_line = true;
    const char* begin = reader.buffer.get() + reader.position;
    const char* stop =
        static_cast<const char*>(std::memchr(begin, '\n', reader.end - reader.position));
    std::size_t length =
        stop == nullptr ? reader.end - reader.position : static_cast<std::size_t>(stop - begin);
    std::string_view piece(begin, length);
    if (first && !piece.empty()) {
      reading.comment = piece.front() == '#';
      first = false;
    }
    if (!reading.comment) {
      std::size_t room = keep - answer.text.size();
      answer.text.append(piece.substr(0, room));
      if (!answer.longer && piece.size() > room) {
        std::string_view beyond = piece.substr(room);
        for (char c : beyond) {
          if (!is_blank(c)) {
            answer.longer = true;
            break;
          }
        }
      }
    }
    reader.position += length;
    if (stop != nullptr) {
      ++reader.position;  // the line feed
      break;
    }
  }
  if (!answer.longer) {
    while (!answer.text.empty() && is_blank(answer.text.back())) answer.text.pop_back();
  }
  return reading;
}

}  // namespace

int open_answers(answer_reader& reader, const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  reader.fd = fd;
  reader.buffer = std::make_unique<char[]>(buffer_capacity);
  return 0;
}

bool next_answer(answer_reader& reader, answer_line& answer, std::size_t keep) {
  for (;;) {
    line_reading reading = read_raw_line(reader, answer, keep);
    if (!reading.any_line) return false;
    if (reading.comment) continue;
    if (answer.text.empty() && !answer.longer) continue;
    return true;
  }
}

void close_answers(answer_reader& reader) {
  if (reader.fd >= 0) ::close(reader.fd);
  reader.fd = -1;
}
