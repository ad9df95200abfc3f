// Adding values and releasing nodes.
#pragma once

#include <cstdint>

#include "tree/search_tree.h"

// Adds `value` as a new node, below every node that holds it already.
void insert_value(search_tree& tree, std::int16_t value);

// Releases every node, leaving the empty tree.
void release_all_nodes(search_tree& tree);
