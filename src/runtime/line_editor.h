// The console's keyboard line editor: keys in, the line and its echo out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The longest keyboard line in characters; further keys are ignored.
constexpr std::size_t max_keyboard_line = 126;

// What a key did to the line being edited.
enum class key_outcome { editing, line_done, ctrl_break };

// How the keyboard's bytes make characters: UTF-8, or one byte for each character.
enum class key_encoding { utf8, single_byte };

// The encoding that the user's locale names for the keyboard. UTF-8 unless the locale names a
// character set of single bytes other than plain ASCII.
key_encoding keyboard_key_encoding();

// Edits one keyboard line: printable keys are added and echoed, Backspace takes the last one
// back, Esc clears the line, Enter ends it, Ctrl-C breaks, other control keys are ignored.
// The escape sequences that cursor and function keys send are passed over as a whole.
// A key is one character, however many bytes it takes: what the echo shows and what the line
// holds always agree, so Backspace and Esc erase exactly the columns the keys took.
class line_editor {
 public:
  explicit line_editor(key_encoding encoding = key_encoding::utf8) : encoding_(encoding) {}
  // Takes one byte typed at the keyboard; appends what must be echoed to `echo`.
  key_outcome feed(unsigned char byte, std::string& echo);
  // True when the last byte was an Esc that may still be the start of a cursor or function
  // key whose other bytes have not come yet.
  bool awaits_rest_of_key() const { return escape_ == escape_state::escape; }
  // Ends a burst of keys read together: an Esc that closed it stood alone and clears the line.
  void end_of_burst(std::string& echo);
  // The line typed so far.
  const std::string& line() const { return line_; }

 private:
  enum class escape_state { none, escape, sequence };
  // One character of the line: its bytes at the end of `line_` and the columns it shows in.
  struct key {
    std::size_t bytes;
    int columns;
  };

  key_outcome take_byte(unsigned char byte, std::string& echo);
  bool pass_over_escape(unsigned char byte, std::string& echo);
  void continue_character(unsigned char byte, std::string& echo);
  void end_character(std::string& echo);
  void add_character(std::string_view bytes, char32_t code_point, std::string& echo);
  void add_key(std::string_view bytes, int columns, std::string& echo);
  void erase_last(std::string& echo);
  void erase_all(std::string& echo);

  key_encoding encoding_;
  std::string line_;
  std::vector<key> keys_;
  escape_state escape_ = escape_state::none;
  // The bytes of a UTF-8 character that has not come in full yet, and how many it takes.
  std::string partial_;
  std::size_t partial_length_ = 0;
};
