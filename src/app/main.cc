// The entry point: makes the services ready and runs one driver, chosen by the command line.
#include <memory>
#include <span>
#include <string>

#include "app/command_table.h"
#include "app/unknown_option.h"
#include "destinations/choice/destination_choice.h"
#include "graphics/graphics.h"
#include "modes/menu_driver.h"
#include "modes/operations/deletion_rule_choice.h"
#include "modes/script_driver.h"
#include "runtime/console.h"
#include "runtime/stops.h"
#include "tree/search_tree.h"

int main(int argc, char** argv) {
  start_run_time_services();
  use_destination_opener(open_chosen_destination);
  std::string first = argc > 1 ? argv[1] : "";
  if (const command_row* command = find_command(first)) {
    end_program(command->handler(std::span<char* const>(argv + 2, argc - 2)));
  }
  auto tree_root = std::make_unique<search_tree>();
  tree_root->rule = chosen_deletion_rule();
  if (!first.empty()) {
    // Paths are used whole: cutting a long one could name, and empty, another file.
    std::string script_path = first;
    std::string result_path = argc > 2 ? argv[2] : "";
    note_unknown_option_at_the_end(script_path);
    set_run_title(script_path.substr(script_path.find_last_of('/') + 1));
    script_driver(*tree_root, script_path, result_path);
  } else {
    menu_driver(*tree_root);
  }
  console_flush();
  end_program(0);
}
