// --help and --version: the requests answered without running a driver or reading a file.
#pragma once

#include <span>

// Writes the usage text to the console, its options from the command table. Takes no
// arguments (those after --help are left alone); returns the exit status, 0.
int show_usage(std::span<char* const> ignored);

// Writes the program's name and version, and on a second line its licence, to the console.
// Returns the exit status, 0.
int show_version(std::span<char* const> ignored);
