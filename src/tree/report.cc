#include "tree/report.h"

#include "runtime/console.h"

output_sink& report_sink(bool interactive, text_file& result_file) {
  return interactive ? standard_output() : *result_file.sink;
}

void report_script_line(bool interactive, text_file& result_file, std::string_view line) {
  if (interactive) return;
  write_text(result_file, line);
  write_line_end(result_file);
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
