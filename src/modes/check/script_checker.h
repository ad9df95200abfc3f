// The script checker: reads a script exactly as script mode does, runs nothing, and tells
// which lines will not do what they seem to (skipped lines, numbers read as something else,
// text that is ignored, and what the line reader drops).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modes/check/script_findings.h"
#include "runtime/text_file.h"

// One script being checked, line by line.
struct script_check {
  text_file file;
  std::uint32_t line_number = 0;
  bool told_line_feeds = false;
  bool last_line_ended_at_ctrl_z = false;
  std::string line;
};

// Opens the script at `path`; returns 0, or the errno of the failure.
int start_script_check(script_check& check, const std::string& path);

// Reads the next line of the script and appends to `findings` what will not do what it seems
// to. At the end of the script it tells about any bytes behind a Ctrl-Z and returns false.
bool check_next_line(script_check& check, std::vector<script_finding>& findings);

// Closes the script.
void finish_script_check(script_check& check);
