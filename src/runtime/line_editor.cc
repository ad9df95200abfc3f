#include "runtime/line_editor.h"

#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <cstdlib>
#include <string_view>

namespace {

constexpr unsigned char ctrl_c = 3;
constexpr unsigned char backspace = 8;
constexpr unsigned char line_feed = 10;
constexpr unsigned char carriage_return = 13;
constexpr unsigned char escape = 27;
constexpr unsigned char delete_key = 127;
// The most bytes one key holds: a character and the combining marks that follow it.
constexpr std::size_t max_key_bytes = 32;

// The length of the UTF-8 character that `lead` starts; 0 when it starts none.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// True when `byte` can follow the bytes of `partial` in a UTF-8 character. The second byte's
// range rules out overlong forms, surrogates and code points beyond U+10FFFF.
bool continues_utf8(std::string_view partial, unsigned char byte) {
  if ((byte & 0xC0) != 0x80) return false;
  if (partial.size() > 1) return true;
  switch (static_cast<unsigned char>(partial[0])) {
    case 0xE0:
      return byte >= 0xA0;
    case 0xED:
      return byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90;
    case 0xF4:
      return byte <= 0x8F;
    default:
      return true;
  }
}

char32_t decode_utf8(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  char32_t code_point = lead & (0x7F >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return code_point;
}

// The columns a terminal gives `code_point`: 2 for wide characters, 0 for combining marks,
// -1 for those the tables do not know. Taken from the C library's UTF-8 tables whatever the
// program's own locale is; 1 for all when the library has none.
int character_columns(char32_t code_point) {
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return 1;
  locale_t previous = ::uselocale(utf8);
  int columns = ::wcwidth(static_cast<wchar_t>(code_point));
  ::uselocale(previous);
  return columns;
}

void erase_columns(int columns, std::string& echo) {
  echo.append(static_cast<std::size_t>(columns), '\b');
  echo.append(static_cast<std::size_t>(columns), ' ');
  echo.append(static_cast<std::size_t>(columns), '\b');
}

key_encoding find_keyboard_key_encoding() {
  locale_t user = ::newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (user == locale_t{}) return key_encoding::utf8;
  const std::string_view codeset = ::nl_langinfo_l(CODESET, user);
  locale_t previous = ::uselocale(user);
  const bool single_bytes = MB_CUR_MAX == 1;
  ::uselocale(previous);
  ::freelocale(user);
  // Plain ASCII says nothing about the bytes above it, which a terminal sends as UTF-8 today.
  if (single_bytes && codeset != "ANSI_X3.4-1968") return key_encoding::single_byte;
  return key_encoding::utf8;
}

}  // namespace

key_encoding keyboard_key_encoding() {
  static const key_encoding encoding = find_keyboard_key_encoding();
  return encoding;
}

void line_editor::add_key(std::string_view bytes, int columns, std::string& echo) {
  if (keys_.size() >= max_keyboard_line) return;
  line_ += bytes;
  keys_.push_back({bytes.size(), columns});
  echo += bytes;
}

void line_editor::add_character(std::string_view bytes, char32_t code_point, std::string& echo) {
  if (code_point < 0xA0) return;  // the control characters above ASCII are ignored too
  int columns = character_columns(code_point);
  // A character the tables do not know (unassigned, say) shows as one sign for it.
  if (columns < 0) columns = 1;
  if (columns > 0) {
    add_key(bytes, columns, echo);
    return;
  }
  // A combining mark shows on the character before it and is taken back with it; with none
  // to hold it (or the line full) it is passed over like a control key.
  if (keys_.empty() || keys_.size() >= max_keyboard_line ||
      keys_.back().bytes + bytes.size() > max_key_bytes) {
    return;
  }
  line_ += bytes;
  keys_.back().bytes += bytes.size();
  echo += bytes;
}

void line_editor::continue_character(unsigned char byte, std::string& echo) {
  partial_ += static_cast<char>(byte);
  if (partial_.size() < partial_length_) return;
  add_character(partial_, decode_utf8(partial_), echo);
  partial_.clear();
}

void line_editor::end_character(std::string& echo) {
  // A character cut short is one key of one column, as a terminal shows it: one sign for
  // what came of it.
  add_key(partial_, 1, echo);
  partial_.clear();
}

void line_editor::erase_last(std::string& echo) {
  if (keys_.empty()) return;
  line_.resize(line_.size() - keys_.back().bytes);
  erase_columns(keys_.back().columns, echo);
  keys_.pop_back();
}

void line_editor::erase_all(std::string& echo) {
  while (!keys_.empty()) erase_last(echo);
}

void line_editor::end_of_burst(std::string& echo) {
  // A character split between two reads is still coming: it is kept for the next burst.
  if (escape_ != escape_state::escape) return;
  escape_ = escape_state::none;
  erase_all(echo);
}

bool line_editor::pass_over_escape(unsigned char byte, std::string& echo) {
  if (escape_ == escape_state::escape) {
    // ESC [ and ESC O open the sequences that cursor and function keys send, which arrive
    // together; after any other key the Esc stood alone and clears the line.
    escape_ = escape_state::none;
    if (byte == '[' || byte == 'O') {
      escape_ = escape_state::sequence;
      return true;
    }
    erase_all(echo);
    return false;
  }
  // Parameter and intermediate bytes go on, a final byte ends the sequence. Any other byte
  // (Enter, a control key, a byte above ASCII) cannot belong to it: the sequence was cut
  // short, and the byte is a key of its own.
  if (byte >= 0x20 && byte <= 0x3F) return true;
  escape_ = escape_state::none;
  return byte >= 0x40 && byte <= 0x7E;
}

key_outcome line_editor::take_byte(unsigned char byte, std::string& echo) {
  switch (byte) {
    case ctrl_c:
      return key_outcome::ctrl_break;
    case carriage_return:
    case line_feed:
      echo += "\r\n";
      return key_outcome::line_done;
    case backspace:
    case delete_key:
      erase_last(echo);
      return key_outcome::editing;
    case escape:
      escape_ = escape_state::escape;
      return key_outcome::editing;
    default:
      break;
  }
  if (byte < ' ') return key_outcome::editing;  // Ctrl-Z and the other control keys
  const char as_char = static_cast<char>(byte);
  if (byte < 0x80 || encoding_ == key_encoding::single_byte) {
    add_key(std::string_view(&as_char, 1), 1, echo);
    return key_outcome::editing;
  }
  partial_length_ = utf8_length(byte);
  if (partial_length_ == 0) {
    add_key(std::string_view(&as_char, 1), 1, echo);  // a byte that starts no character
  } else {
    partial_.assign(1, as_char);
  }
  return key_outcome::editing;
}

key_outcome line_editor::feed(unsigned char byte, std::string& echo) {
  if (!partial_.empty()) {
    if (continues_utf8(partial_, byte)) {
      continue_character(byte, echo);
      return key_outcome::editing;
    }
    end_character(echo);
  }
  if (escape_ != escape_state::none && pass_over_escape(byte, echo)) return key_outcome::editing;
  return take_byte(byte, echo);
}
