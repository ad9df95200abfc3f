#include "runtime/line_editor.h"

namespace {

constexpr unsigned char ctrl_c = 3;
constexpr unsigned char backspace = 8;
constexpr unsigned char line_feed = 10;
constexpr unsigned char carriage_return = 13;
constexpr unsigned char escape = 27;
constexpr unsigned char delete_key = 127;

}  // namespace

void line_editor::reset() {
  line_.clear();
  escape_ = escape_state::none;
}

void line_editor::erase_all(std::string& echo) {
  for (std::size_t i = 0; i < line_.size(); ++i) echo += "\b \b";
  line_.clear();
}

void line_editor::end_of_burst(std::string& echo) {
  if (escape_ != escape_state::escape) return;
  escape_ = escape_state::none;
  erase_all(echo);
}

key_outcome line_editor::feed(unsigned char key, std::string& echo) {
  if (escape_ == escape_state::escape) {
    // ESC [ and ESC O open the sequences that cursor and function keys send, which arrive
    // together; after any other key the Esc stood alone and clears the line.
    escape_ = escape_state::none;
    if (key == '[' || key == 'O') {
      escape_ = escape_state::sequence;
      return key_outcome::editing;
    }
    erase_all(echo);
  } else if (escape_ == escape_state::sequence) {
    if (key >= 0x40 && key <= 0x7E) escape_ = escape_state::none;  // the final byte
    return key_outcome::editing;
  }
  switch (key) {
    case ctrl_c:
      return key_outcome::ctrl_break;
    case carriage_return:
    case line_feed:
      echo += "\r\n";
      return key_outcome::line_done;
    case backspace:
    case delete_key:
      if (!line_.empty()) {
        line_.pop_back();
        echo += "\b \b";
      }
      return key_outcome::editing;
    case escape:
      escape_ = escape_state::escape;
      return key_outcome::editing;
    default:
      break;
  }
  if (key < ' ') return key_outcome::editing;  // Ctrl-Z and the other control keys
  if (line_.size() < max_keyboard_line) {
    line_ += static_cast<char>(key);
    echo += static_cast<char>(key);
  }
  return key_outcome::editing;
}
