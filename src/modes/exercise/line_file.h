// Writing a file of text lines, each ended with CR LF like every line the program writes.
#pragma once

#include <string>
#include <vector>

// Creates the file at `path` anew and writes `lines` into it; returns 0, or the errno of the
// failure.
int write_line_file(const std::string& path, const std::vector<std::string>& lines);

// Creates the folder at `path` unless it is there; returns 0, or the errno of the failure.
int make_folder(const std::string& path);
