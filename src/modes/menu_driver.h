// Menu mode: the numbered menu at the console.
#pragma once

#include <cstdint>
#include <string_view>

#include "tree/search_tree.h"

// Writes the ten menu lines.
void print_menu();

// Writes `prompt` without a line end, reads a number and discards the rest of its line. With
// BSTBENCH_ASK_AGAIN=1 an entry that is no number or lies beyond 16 bits is refused on standard
// error and the prompt written again.
std::int16_t prompt_number(std::string_view prompt);

// Shows the menu and runs the chosen operations until action code 10.
void menu_driver(search_tree& tree_root);
