// A first argument that looks like an option but is none (--chek, -v) is taken as a script's
// name, and the run stops because no such file exists. This adds a line to that stop that says
// so and names the option meant.
#pragma once

#include <string>
#include <string_view>

// The note for `argument`: "--chek is no option (did you mean --check? see --help)".
std::string unknown_option_note(std::string_view argument);

// When `first` starts with "-" and names no file, arranges for its note to close the run.
void note_unknown_option_at_the_end(const std::string& first);
