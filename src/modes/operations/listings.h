// The operations that list the values ("LKP", "KLP").
#pragma once

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// The in-order listing of the tree: one line in script mode, the values and a pause in menu mode.
void list_lkp(const search_tree& tree_root, bool interactive, text_file& result_file);

// The pre-order listing of the tree, reported as `list_lkp` reports.
void list_klp(const search_tree& tree_root, bool interactive, text_file& result_file);
