#include "modes/exercise/answer_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "runtime/io_errors.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

constexpr std::size_t buffer_capacity = 1 << 16;
// UTF-16 is read in pieces of this many bytes: each two of them become at most three of
// UTF-8, so a piece always fits the buffer.
constexpr std::size_t raw_capacity = 1 << 15;

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16_little_endian_mark = "\xFF\xFE";
constexpr std::string_view utf16_big_endian_mark = "\xFE\xFF";

// What may stand at the end of an answer without counting: blanks, tabs and the carriage
// return of a CR LF line end (or of a stray one).
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Reads up to `capacity` bytes into `into`; 0 at the end of the file.
std::size_t read_some(int fd, char* into, std::size_t capacity) {
  for (;;) {
    ssize_t got = ::read(fd, into, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    const int error = errno;
    if (error == EINTR) {
      act_on_pending_signal();
      continue;
    }
    run_time_stop(read_failure_code(error), "cannot read the answer file", error);
  }
}

void append_utf8(char* out, std::size_t& at, std::uint32_t code_point) {
  auto put = [&](std::uint32_t byte) { out[at++] = static_cast<char>(byte); };
  if (code_point < 0x80) {
    put(code_point);
  } else if (code_point < 0x800) {
    put(0xc0 | (code_point >> 6));
    put(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    put(0xe0 | (code_point >> 12));
    put(0x80 | ((code_point >> 6) & 0x3f));
    put(0x80 | (code_point & 0x3f));
  } else {
    put(0xf0 | (code_point >> 18));
    put(0x80 | ((code_point >> 12) & 0x3f));
    put(0x80 | ((code_point >> 6) & 0x3f));
    put(0x80 | (code_point & 0x3f));
  }
}

// What stands for a UTF-16 unit that is no character: half a surrogate pair, an odd last byte.
constexpr std::uint32_t replacement_character = 0xfffd;

// Turns the UTF-16 units held in `reader.raw` into UTF-8 in the buffer; an odd byte at the
// end, and a high surrogate at the end, wait for the next piece (or, at the end of the file,
// become a replacement character).
void decode_utf16(answer_reader& reader, bool at_end) {
  const auto* in = reinterpret_cast<const unsigned char*>(reader.raw.get());
  const bool little = reader.encoding == answer_encoding::utf16_little_endian;
  char* out = reader.buffer.get();
  std::size_t at = 0;
  const std::size_t units = reader.raw_held / 2;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t first = in[2 * i];
    std::uint32_t second = in[2 * i + 1];
    std::uint32_t unit = little ? first | second << 8 : first << 8 | second;
    bool low = unit >= 0xdc00 && unit <= 0xdfff;
    if (reader.high_surrogate != 0) {
      std::uint32_t high = reader.high_surrogate;
      reader.high_surrogate = 0;
      if (low) {
        append_utf8(out, at, 0x10000 + ((high - 0xd800) << 10) + (unit - 0xdc00));
        continue;
      }
      append_utf8(out, at, replacement_character);
    }
    if (unit >= 0xd800 && unit <= 0xdbff) {
      reader.high_surrogate = unit;
    } else {
      append_utf8(out, at, low ? replacement_character : unit);
    }
  }
  const bool odd = reader.raw_held % 2 != 0;
  if (odd) reader.raw[0] = reader.raw[reader.raw_held - 1];
  reader.raw_held = odd ? 1 : 0;
  if (at_end && (odd || reader.high_surrogate != 0)) {
    append_utf8(out, at, replacement_character);
    reader.raw_held = 0;
    reader.high_surrogate = 0;
  }
  reader.position = 0;
  reader.end = at;
}

// Reads the start of the file and takes its byte order mark, if any, to choose the encoding.
void start_reading(answer_reader& reader) {
  reader.started = true;
  char* into = reader.buffer.get();
  std::size_t held = 0;
  // A mark is at most three bytes: read until they are there or the file ends. No more than a
  // UTF-16 piece is read, so that what follows a UTF-16 mark fits where it is turned to UTF-8.
  while (held < utf8_mark.size()) {
    std::size_t got = read_some(reader.fd, into + held, raw_capacity - held);
    if (got == 0) break;
    held += got;
  }
  std::string_view start(into, held);
  reader.position = 0;
  reader.end = held;
  reader.exhausted = held == 0;
  if (start.starts_with(utf8_mark)) {
    reader.encoding = answer_encoding::utf8_with_mark;
    reader.position = utf8_mark.size();
    return;
  }
  const bool little = start.starts_with(utf16_little_endian_mark);
  if (!little && !start.starts_with(utf16_big_endian_mark)) return;
  reader.encoding =
      little ? answer_encoding::utf16_little_endian : answer_encoding::utf16_big_endian;
  reader.raw = std::make_unique<char[]>(raw_capacity);
  reader.raw_held = held - utf16_little_endian_mark.size();
  std::memcpy(reader.raw.get(), into + utf16_little_endian_mark.size(), reader.raw_held);
  decode_utf16(reader, false);
}

// Refills the buffer once it is used up; false at the end of the file.
bool fill(answer_reader& reader) {
  if (!reader.started) start_reading(reader);
  while (reader.position >= reader.end) {
    if (reader.exhausted) return false;
    if (reader.raw == nullptr) {
      std::size_t got = read_some(reader.fd, reader.buffer.get(), buffer_capacity);
      reader.position = 0;
      reader.end = got;
      reader.exhausted = got == 0;
      continue;
    }
    std::size_t got =
        read_some(reader.fd, reader.raw.get() + reader.raw_held, raw_capacity - reader.raw_held);
    reader.raw_held += got;
    reader.exhausted = got == 0;
    decode_utf16(reader, reader.exhausted);
  }
  return true;
}

// The next byte of the text without reading it, or -1 at the end of the file.
int peek(answer_reader& reader) {
  if (!fill(reader)) return -1;
  return static_cast<unsigned char>(reader.buffer[reader.position]);
}

void note_fault(answer_reader& reader, unsigned char byte, bool nul) {
  reader.fault = {true, nul, byte, reader.line_number};
}

// How many bytes from the start of `piece` are ASCII other than NUL, counted eight at a time:
// answers are mostly ASCII, and long listings are checked at the speed they are read.
std::size_t plain_ascii_prefix(std::string_view piece) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high_bits = 0x8080808080808080ull;
  std::size_t at = 0;
  for (; at + 8 <= piece.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, piece.data() + at, 8);
    const bool any_high = (word & high_bits) != 0;
    const bool any_nul = ((word - ones) & ~word & high_bits) != 0;
    if (any_high || any_nul) break;
  }
  return at;
}

// Follows `piece` through the UTF-8 check, until the first fault.
void check_utf8(answer_reader& reader, std::string_view piece) {
  if (reader.fault.found) return;
  if (reader.continuation_left == 0) piece.remove_prefix(plain_ascii_prefix(piece));
  for (char c : piece) {
    if (reader.fault.found) return;
    unsigned char byte = static_cast<unsigned char>(c);
    if (reader.continuation_left > 0) {
      if (byte < reader.next_low || byte > reader.next_high) {
        note_fault(reader, reader.utf8_lead, false);
        return;
      }
      --reader.continuation_left;
      reader.next_low = 0x80;
      reader.next_high = 0xbf;
      continue;
    }
    reader.utf8_lead = byte;
    if (byte == 0) {
      note_fault(reader, byte, true);
    } else if (byte < 0x80) {
      continue;
    } else if (byte >= 0xc2 && byte <= 0xdf) {
      reader.continuation_left = 1;
    } else if (byte >= 0xe0 && byte <= 0xef) {
      reader.continuation_left = 2;
      if (byte == 0xe0) reader.next_low = 0xa0;
      if (byte == 0xed) reader.next_high = 0x9f;  // no surrogates
    } else if (byte >= 0xf0 && byte <= 0xf4) {
      reader.continuation_left = 3;
      if (byte == 0xf0) reader.next_low = 0x90;
      if (byte == 0xf4) reader.next_high = 0x8f;  // nothing beyond U+10FFFF
    } else {
      note_fault(reader, byte, false);
    }
  }
}

// Where the line in `piece` ends, as the file's line ends are known so far; npos when not in it.
std::size_t line_end_in(const answer_reader& reader, std::string_view piece) {
  const char* begin = piece.data();
  const void* feed = std::memchr(begin, '\n', piece.size());
  std::size_t at_feed =
      feed == nullptr ? std::string_view::npos : static_cast<const char*>(feed) - begin;
  if (reader.line_ends == line_end_kind::line_feed) return at_feed;
  const void* carriage = std::memchr(begin, '\r', std::min(piece.size(), at_feed));
  return carriage == nullptr ? at_feed : static_cast<const char*>(carriage) - begin;
}

// After a line that ended in CR: an LF straight after it belongs to the same line end; while
// the kind of line end is still open, this decides it.
void finish_carriage_return(answer_reader& reader) {
  if (reader.line_ends != line_end_kind::not_seen) {
    if (peek(reader) == '\n') ++reader.position;
    return;
  }
  // CR CR LF (a file converted twice) still ends its lines in LF: the CRs are blanks.
  std::uint32_t more = 0;
  while (peek(reader) == '\r') {
    ++reader.position;
    ++more;
  }
  if (peek(reader) == '\n') {
    ++reader.position;
    reader.line_ends = line_end_kind::line_feed;
    return;
  }
  reader.line_ends = line_end_kind::carriage_return;
  reader.blank_lines_waiting = more;
}

// Reads one raw line: its first `keep` bytes into `line.text`, and whether text that is not
// only blanks follows them into `line.longer`. False at the end of the file.
bool read_raw_line(answer_reader& reader, answer_line& line, std::size_t keep) {
  line.text.clear();
  line.longer = false;
  line.comment = false;
  bool first = true;
  bool any = false;
  bool ended_by_carriage_return = false;
  const bool checking = reader.raw == nullptr;
  while (fill(reader)) {
    if (!any) ++reader.line_number;
    any = true;
    std::string_view piece(reader.buffer.get() + reader.position, reader.end - reader.position);
    std::size_t stop = line_end_in(reader, piece);
    if (stop != std::string_view::npos) piece = piece.substr(0, stop);
    if (checking) check_utf8(reader, piece);
    if (first && !piece.empty()) {
      line.comment = piece.front() == '#';
      first = false;
    }
    std::size_t room = keep - line.text.size();
    line.text.append(piece.substr(0, room));
    if (!line.longer && piece.size() > room) {
      std::string_view beyond = piece.substr(room);
      line.longer = std::any_of(beyond.begin(), beyond.end(), [](char c) { return !is_blank(c); });
    }
    reader.position += piece.size();
    if (stop != std::string_view::npos) {
      ended_by_carriage_return = reader.buffer[reader.position] == '\r';
      if (reader.buffer[reader.position] == '\n' && reader.line_ends == line_end_kind::not_seen)
        reader.line_ends = line_end_kind::line_feed;
      ++reader.position;  // the line end
      break;
    }
  }
  if (!any) return false;
  if (checking && reader.continuation_left > 0 && !reader.fault.found) {
    // A character cut off by the line end.
    note_fault(reader, reader.utf8_lead, false);
  }
  reader.continuation_left = 0;
  reader.next_low = 0x80;
  reader.next_high = 0xbf;
  if (!line.longer) {
    while (!line.text.empty() && is_blank(line.text.back())) line.text.pop_back();
  }
  line.line_number = reader.line_number;
  if (ended_by_carriage_return) finish_carriage_return(reader);
  return true;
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

bool next_line(answer_reader& reader, answer_line& line, std::size_t keep) {
  if (reader.blank_lines_waiting > 0) {
    --reader.blank_lines_waiting;
    line.text.clear();
    line.longer = false;
    line.comment = false;
    line.line_number = ++reader.line_number;
    return true;
  }
  return read_raw_line(reader, line, keep);
}

std::string encoding_note(const answer_reader& reader, const std::string& path) {
  switch (reader.encoding) {
    case answer_encoding::utf16_little_endian:
    case answer_encoding::utf16_big_endian: {
      const bool little = reader.encoding == answer_encoding::utf16_little_endian;
      return "note: " + path + " is UTF-16 text (" + (little ? "little" : "big") +
             " endian, with its byte order mark); it was read as such";
    }
    case answer_encoding::utf8:
    case answer_encoding::utf8_with_mark:
      break;
  }
  if (!reader.fault.found) return {};
  std::string note = "note: " + path + " is not UTF-8 text: line ";
  append_decimal(note, reader.fault.line_number);
  if (reader.fault.nul) {
    return note +
           " holds a NUL byte (a file that is no text, or UTF-16 without its byte order mark); "
           "such bytes are shown as escapes";
  }
  static constexpr char hex_digits[] = "0123456789abcdef";
  note += " holds the byte \\x";
  note += hex_digits[reader.fault.byte >> 4];
  note += hex_digits[reader.fault.byte & 0xf];
  return note + " (another encoding?); bytes that are not UTF-8 are shown as escapes (save the " +
         "file as UTF-8)";
}

void close_answers(answer_reader& reader) {
  if (reader.fd >= 0) ::close(reader.fd);
  reader.fd = -1;
}
