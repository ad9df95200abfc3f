// The operations that measure the tree ("deep", "level").
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Reports the height of the tree ("deep").
void show_depth(const search_tree& tree_root, bool interactive, text_file& result_file);

// Reports the number of nodes on `wanted_level`, the root being on level 0 ("level").
void show_level_count(const search_tree& tree_root, bool interactive, std::int16_t wanted_level,
                      text_file& result_file);
