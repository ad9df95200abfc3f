// The program's notes, warnings and hints on standard error, all of one form:
// "bstbench: <message>" and CR LF, written at once so that lines from two places never mix.
#pragma once

#include <string_view>

// Writes `message` as one line on standard error. Standard output is not flushed first: a
// caller whose message must follow what the console holds flushes the console itself. Safe
// among the program's last steps, since a failure to write is not reported (there is nowhere
// left to tell).
void tell(std::string_view message);

// Flushes what the console holds, then tells `message`: for the commands whose output and
// messages share a terminal, so that both keep their order.
void tell_after_console(std::string_view message);
