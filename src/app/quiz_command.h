// `bstbench --quiz [--seed N|A-B] [--values K] [--deletions D] [--answers] [--sheet]
// [--worksheet PATH] [--out DIR]`: an exercise, its answers or its answer sheet, on standard
// output or in files, or a worksheet to print.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "modes/exercise/quiz_maker.h"

// What the options of --quiz ask for.
struct quiz_request {
  quiz_settings settings;
  bool seed_given = false;
  bool deletions_given = false;
  std::uint64_t last_seed = 0;  // the end of --seed A-B; the seed itself for one seed
  bool answers = false;
  bool sheet = false;
  std::string worksheet;  // --worksheet PATH
  std::string out;        // --out DIR
};

// Reads the options after --quiz into `request`; returns an empty text, or the message that
// says what is wrong with them. An answer sheet's first line is read by it too.
std::string read_quiz_options(std::span<const std::string_view> options, quiz_request& request);

// Writes what `options` (the arguments after --quiz) ask for: the exercise as a script, with
// --answers the answer file that marks it all right, with --sheet its answer sheet (the key's
// with both); for a range of seeds one file per seed in the folder --out names; or with
// --worksheet one LaTeX document of all of them. Returns the exit status: 0, or 2 for options
// that are wrong or a file that cannot be written (with a message on standard error).
int make_quiz_command(std::span<char* const> options);
