// The operations that build the tree and empty it ("add", "clear").
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Adds `value` as a new node; "ok" in script mode, nothing in menu mode.
void add_value(search_tree& tree_root, bool interactive, std::int16_t value,
               text_file& result_file);

// Releases every node; "ok" in script mode, nothing in menu mode.
void clear_tree(search_tree& tree_root, bool interactive, text_file& result_file);
