// Where an operation's report goes: the console in menu mode, one result line in script mode.
#pragma once

#include <string_view>

#include "runtime/output_sink.h"
#include "runtime/text_file.h"

// The sink that values and numbers are written to: the console or the result file.
output_sink& report_sink(bool interactive, text_file& result_file);

// Script mode: `line` and a line end in the result file. Menu mode: nothing, no pause.
void report_script_line(bool interactive, text_file& result_file, std::string_view line);

// Menu mode: `message` and a line end on the console, then the pause for Enter.
// Script mode: `line` and a line end in the result file.
void report_outcome(bool interactive, text_file& result_file, std::string_view line,
                    std::string_view message);
