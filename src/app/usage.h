// Help, version and the script check: the command-line requests that are answered without
// running a driver.
#pragma once

#include <string_view>

// What the first command-line argument asks for.
enum class command_line_request { run, help, version, check, quiz, grade };

// Tells what `first` asks for: exactly "--help" or "-h" is help, exactly "--version" is the
// version, exactly "--check" checks the scripts that follow, exactly "--quiz" makes an exercise,
// exactly "--grade" marks answers to one; anything else (a script path, or
// empty for menu mode) runs the program.
command_line_request classify_first_argument(std::string_view first);

// Writes the short usage text to the console.
void print_usage();

// Writes the program's name and version, and on a second line its licence, to the console.
void print_version();
