#include "modes/menu_driver.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "modes/captioned_operation.h"
#include "modes/frame_caption.h"
#include "modes/operations/operation_table.h"
#include "runtime/console.h"
#include "runtime/messages.h"
#include "runtime/stops.h"
#include "runtime/text_file.h"

namespace {

constexpr int quit_code = 10;

// The menu's last line, after the lines of the operations: its code and "-", then these.
constexpr std::string_view quit_words = "Bb|XOg";

// One line of the menu: "3-lkp".
void write_menu_line(int code, std::string_view words) {
  std::string line = std::to_string(code);
  line += '-';
  line += words;
  console_write_line(line);
}

// BSTBENCH_ASK_AGAIN=1: a typing slip at the menu is refused and asked again, instead of
// ending the run (and losing the tree built by hand).
bool asks_again() {
  static const bool wanted = [] {
    const char* setting = std::getenv("BSTBENCH_ASK_AGAIN");
    return setting != nullptr && std::string_view(setting) == "1";
  }();
  return wanted;
}

// Writes `prompt` (with a line end when `on_its_own_line`) and reads a number, discarding the
// rest of its line. Asking again, an entry that is no number or lies beyond 16 bits is refused
// on standard error and the prompt shown again; otherwise it is read as it always was.
std::int16_t ask_for_number(std::string_view prompt, bool on_its_own_line) {
  for (;;) {
    console_write(prompt);
    if (on_its_own_line) console_line_end();
    if (!asks_again()) {
      std::int16_t number = console_read_number();
      console_discard_line();
      return number;
    }
    number_entry entry = console_read_number_entry();
    console_discard_line();
    if (entry.verdict == number_entry_verdict::number) return entry.value;
    tell_after_console(refused_entry_words(entry) + "; type it again");
  }
}

}  // namespace

void print_menu() {
  for (const operation& op : all_operations()) write_menu_line(op.code, op.menu_words);
  write_menu_line(quit_code, quit_words);
}

std::int16_t prompt_number(std::string_view prompt) {
  return ask_for_number(prompt, false);
}

void menu_driver(search_tree& tree_root) {
  const bool interactive = true;
  text_file result_file;  // never opened: menu mode reports on the console only
  std::uint32_t pass = 0;
  int code = 0;
  const bool captioned = captions_collected();
  do {
    set_stop_place(++pass);
    clear_screen();
    print_menu();
    code = ask_for_number("action code:", true);
    const operation* chosen = find_action_code(code);
    if (chosen == nullptr) continue;
    std::int16_t number = 0;
    if (chosen->number == needs_number::yes) number = prompt_number(chosen->prompt);
    if (captioned) {
      run_captioned_menu_choice(*chosen, tree_root, number, result_file);
    } else {
      run_operation(*chosen, tree_root, interactive, number, result_file);
    }
  } while (code != quit_code);
}
