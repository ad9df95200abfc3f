// Script mode: a file of command lines in, one result line per recognised command out.
#pragma once

#include <string>

#include "tree/search_tree.h"

// Runs every line of the script at `script_path`, writing results to `result_path`
// (standard output when empty).
void script_driver(search_tree& tree_root, const std::string& script_path,
                   const std::string& result_path);
