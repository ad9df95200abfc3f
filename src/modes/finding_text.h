// The words of the script checker: one line per finding, in the form compilers use, so that
// editors can jump to it ("tree.txt:3: warning: ...").
#pragma once

#include <string>
#include <string_view>

#include "modes/script_findings.h"

// What `finding` says, in plain English, without the place.
std::string finding_message(const script_finding& finding, std::string_view script_path);

// The whole line for `finding` in the script at `script_path`, without its line end.
std::string finding_line(const script_finding& finding, std::string_view script_path);
