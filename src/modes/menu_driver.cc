#include "modes/menu_driver.h"

#include <array>

#include "modes/captioned_operation.h"
#include "modes/frame_caption.h"
#include "modes/operations.h"
#include "runtime/console.h"
#include "runtime/stops.h"
#include "runtime/text_file.h"

namespace {

constexpr int quit_code = 10;

constexpr std::array<std::string_view, 10> menu_lines = {
    "1-dobavit v derevo",
    "2-ochistit derevo",
    "3-lkp",
    "4-klp",
    "5-pokazat glubinu dereva",
    "6-pokazat kolichestvo uzlov na urovne (koren - 0 uroven)",
    "7-narisovat derevo",
    "8-udalit element",
    "9-naiti element po znacheniu",
    "10-Bb|XOg",
};

}  // namespace

void print_menu() {
  for (std::string_view line : menu_lines) console_write_line(line);
}

std::int16_t prompt_number(std::string_view prompt) {
  console_write(prompt);
  std::int16_t number = console_read_number();
  console_discard_line();
  return number;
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
    console_write_line("action code:");
    code = console_read_number();
    console_discard_line();
    const operation* chosen = find_action_code(code);
    if (chosen == nullptr) continue;
    std::int16_t number = 0;
    if (chosen->number == needs_number::yes) number = prompt_number(chosen->prompt);
    if (captioned) {
      run_captioned_menu_choice(*chosen, tree_root, number, result_file);
    } else {
      run_operation(chosen->code, tree_root, interactive, number, result_file);
    }
  } while (code != quit_code);
}
