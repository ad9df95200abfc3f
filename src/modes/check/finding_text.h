// The words of the script checker: one line per finding, in the form compilers use, so that
// editors can jump to it ("tree.txt:3: warning: ...").
#pragma once

#include <string>
#include <string_view>

#include "modes/check/script_findings.h"

// Appends the line for `finding` in the script at `script_path` to `out`, without its line end.
void append_finding_line(std::string& out, const script_finding& finding,
                         std::string_view script_path);

// Appends `path` as the shell takes it as one word: as it is when it holds only plain
// characters, else in single quotes.
void append_shell_word(std::string& out, std::string_view path);
