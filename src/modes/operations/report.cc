/*
 * Sends reports to the console or the result file according to the mode; only menu mode waits for
 * Enter.
 */
#include "modes/operations/report.h"

#include "runtime/console.h"

output_sink& report_sink(bool interactive, text_file& result_file) {
  // The sink is returned by reference and stays owned by its holder.
  return interactive ? standard_output() : *result_file.sink;
}

void report_outcome(bool interactive, text_file& result_file, std::string_view line,
                    std::string_view message) {
  if (!interactive) {
    report_script_line(false, result_file, line);
    return;
  }
  console_write_line(message);
  wait_for_enter();
}

void end_report(bool interactive, text_file& result_file) {
  if (interactive) {
    wait_for_enter();
  } else {
    write_line_end(result_file);
  }
}
