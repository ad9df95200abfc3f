// The in-order ("LKP") and pre-order ("KLP") walks and the listings built on them. The walks
// climb back up through the parent links, so they need no stack whatever the tree's depth.
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Writes every value of `subtree` in in-order, each followed by one blank.
void walk_lkp(const search_tree& tree_root, node_id subtree, bool interactive,
              text_file& result_file);

// Walks `subtree` in pre-order, adding 1 to `counter` for every node and, when `print` is on,
// writing each value followed by one blank. `counter` is only ever raised.
void walk_klp(const search_tree& tree_root, node_id subtree, bool interactive,
              text_file& result_file, bool print, std::int64_t& counter);

// The in-order listing of the tree: one line in script mode, the values and a pause in menu mode.
void list_lkp(const search_tree& tree_root, bool interactive, text_file& result_file);

// The pre-order listing of the tree, reported as `list_lkp` reports.
void list_klp(const search_tree& tree_root, bool interactive, text_file& result_file);
