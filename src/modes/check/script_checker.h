// The script checker: reads a script exactly as script mode does, runs nothing, and tells
// which lines will not do what they seem to (skipped lines, numbers read as something else,
// text that is ignored, and what the line reader drops).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modes/check/script_findings.h"
#include "runtime/text_file.h"

// What the checker keeps from one line of a script to the next. Script mode keeps one too, to
// count the lines that did not run as written exactly as the checker names them.
struct line_checker {
  std::uint32_t line_number = 0;  // of the line in `line`, counted from 1
  bool told_line_feeds = false;
  std::string line;  // the line as script mode reads it
};

// One script being checked, line by line.
struct script_check {
  text_file file;
  line_checker lines;
  bool last_line_ended_at_ctrl_z = false;
};

// Appends to `findings` what will not do what it seems to in the line that `checker` holds,
// which the line reader read with `facts`. Lines must come in order, each line number once.
void check_line(line_checker& checker, const line_facts& facts,
                std::vector<script_finding>& findings);

// After the line reader stopped at a Ctrl-Z, reads what is left of `file` and appends the
// finding about the bytes behind the Ctrl-Z, if any; `last_line_ended_at_ctrl_z` tells whether
// the Ctrl-Z ended the last line read (rather than starting a line of its own).
void check_after_ctrl_z(const line_checker& checker, text_file& file,
                        bool last_line_ended_at_ctrl_z, std::vector<script_finding>& findings);

// Opens the script at `path`; returns 0, or the errno of the failure.
int start_script_check(script_check& check, const std::string& path);

// Reads the next line of the script and appends to `findings` what will not do what it seems
// to. At the end of the script it tells about any bytes behind a Ctrl-Z and returns false.
bool check_next_line(script_check& check, std::vector<script_finding>& findings);

// Closes the script.
void finish_script_check(script_check& check);
