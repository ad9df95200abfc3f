// The operations that look a value up and remove it ("find", "del").
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Reports whether some node holds `value`: "ok" or "no" in script mode, a message and a pause
// in menu mode.
void find_value(const search_tree& tree_root, bool interactive, std::int16_t value,
                text_file& result_file);

// Removes the node that a descent meets first holding `value`: "ok" or "error" in script mode;
// in menu mode nothing on success, else a message and a pause.
void delete_value(std::int16_t value, search_tree& tree_root, bool interactive,
                  text_file& result_file);
