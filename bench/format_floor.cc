// The floor of script mode: what reading a script and writing its result lines cost without a
// tree. It reads the script with the program's own reader, by the same line rules, splits each
// line at its first blank, looks the keyword up, converts the number and writes a result line
// of the same kind as the program would ("ok", a number, or an empty line for a listing).
// Usage: bstbench_format_floor SCRIPT RESULT.
#include <cstdint>
#include <iostream>
#include <string>

#include "modes/operations/operation_table.h"
#include "modes/operations/script_command.h"
#include "runtime/console.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"
#include "runtime/text_file.h"

namespace {

// The result line of the keyword's kind, with no tree behind it.
void write_result(text_file& result_file, int code, std::int16_t number) {
  output_sink& sink = *result_file.sink;
  switch (code) {
    case 3:  // LKP
    case 4:  // KLP
      break;
    case 5:    // deep
    case 6: {  // level
      std::string line;
      append_decimal(line, code == 6 ? number : 0);
      sink.write(line);
      break;
    }
    default:
      sink.write("ok");
  }
  sink.write("\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bstbench_format_floor SCRIPT RESULT\n";
    return 2;
  }
  start_run_time_services();
  text_file script_file;
  text_file result_file;
  open_for_reading(script_file, argv[1]);
  create_for_writing(result_file, argv[2]);
  std::string line;
  std::uint32_t line_number = 0;
  while (!at_end_of_file(script_file)) {
    act_on_pending_signal();
    set_stop_place(++line_number);
    read_line(script_file, line);
    script_command parts = split_script_line(line);
    const operation* chosen = find_keyword(parts.command);
    if (chosen == nullptr) continue;
    write_result(result_file, chosen->code, text_to_number(parts.argument));
  }
  close_file(script_file);
  close_file(result_file);
  end_program(0);
}
