// Where an operation's report goes: the console in menu mode, one result line in script mode.
#pragma once

#include <string_view>

#include "runtime/output_sink.h"
#include "runtime/text_file.h"

// The sink that values and numbers are written to: the console or the result file.
output_sink& report_sink(bool interactive, text_file& result_file);

// Script mode: `line` and a line end in the result file. Menu mode: nothing, no pause.
// Inline: one result line per script line makes this the busiest write.
inline void report_script_line(bool interactive, text_file& result_file, std::string_view line) {
  if (interactive) return;
  output_sink& sink = *result_file.sink;
  sink.write(line);
  sink.write("\r\n");
}

// Menu mode: `message` and a line end on the console, then the pause for Enter.
// Script mode: `line` and a line end in the result file.
void report_outcome(bool interactive, text_file& result_file, std::string_view line,
                    std::string_view message);

// Menu mode: the pause for Enter that follows a result on the console. Script mode: the line
// end of the result line.
void end_report(bool interactive, text_file& result_file);
