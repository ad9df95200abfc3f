#include "tree/report.h"

#include "runtime/console.h"

output_sink& report_sink(bool interactive, text_file& result_file) {
  return interactive ? standard_output() : *result_file.sink;
}

void report_script_line(bool interactive, text_file& result_file, std::string_view line) {
  if (interactive) return;
  // Straight to the sink: one result line per script line makes this the busiest write.
  output_sink& sink = *result_file.sink;
  sink.write(line);
  sink.write("\r\n");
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
