// The console's keyboard line editor: keys in, the line and its echo out.
#pragma once

#include <cstddef>
#include <string>

// The longest keyboard line; further keys are ignored.
constexpr std::size_t max_keyboard_line = 126;

// What a key did to the line being edited.
enum class key_outcome { editing, line_done, ctrl_break };

// Edits one keyboard line: printable keys are added and echoed, Backspace takes the last one
// back, Esc clears the line, Enter ends it, Ctrl-C breaks, other control keys are ignored.
// The escape sequences that cursor and function keys send are passed over as a whole.
class line_editor {
 public:
  // Takes one byte typed at the keyboard; appends what must be echoed to `echo`.
  key_outcome feed(unsigned char key, std::string& echo);
  // Ends a burst of keys read together: an Esc that closed it stood alone and clears the line.
  void end_of_burst(std::string& echo);
  // The line typed so far.
  const std::string& line() const { return line_; }
  // Starts a new, empty line.
  void reset();

 private:
  enum class escape_state { none, escape, sequence };
  void erase_all(std::string& echo);

  std::string line_;
  escape_state escape_ = escape_state::none;
};
