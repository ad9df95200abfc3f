// How far apart two words are, for the suggestions that name the word meant when one is
// mistyped: an option on the command line, a keyword in a script.
#pragma once

#include <cstddef>
#include <string_view>

// Whether "A" and "a" count as the same character.
enum class letter_case { counts, ignored };

// The least number of characters put in, left out, changed or swapped with a neighbour that
// turn `a` into `b` (a swap counts as one slip, as typing "hlep" for "help" is one).
std::size_t edit_distance(std::string_view a, std::string_view b,
                          letter_case compared = letter_case::counts);
