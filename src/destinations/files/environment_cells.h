// Sizes in character cells that the environment gives (COLUMNS, LINES), for the text
// destinations that have no terminal to ask.
#pragma once

// The most cells across or down that a size from the environment may give, far beyond any
// real terminal, so that a strange value costs no memory.
inline constexpr int most_environment_cells = 1000;

// The whole number in the environment variable `name` into `cells`, when it is one from 1 to
// most_environment_cells; false (and `cells` unchanged) otherwise.
bool cells_from_environment(const char* name, int& cells);
