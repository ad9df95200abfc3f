// The sentence of a step frame: what a command did, and why, in plain English, naming the
// nodes the frame emphasises. Each takes the tree as it is when its frame is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tree/paths.h"
#include "tree/search_tree.h"

// The two walks whose visiting order a frame shows.
enum class walk_order { lkp, klp };

// "add 35: 35 < 50 go left, 35 > 30 go right: empty, so 35 hangs there"; `before` is the
// insertion's descent on the tree before the add.
std::string add_sentence(const search_tree& tree, std::int16_t value, const descent& before);

// "find 44: 44 < 50 go left, 44 > 30 go right: empty, not found", or "...: 44 = 44, found".
std::string find_sentence(const search_tree& tree, std::int16_t value, const descent& searched);

// Before a deletion, on the tree as it still is: which node goes, which takes its place by the
// deletion's rule and which move up; or, when no node holds the value, the path searched.
std::string deletion_sentence(const search_tree& tree, std::int16_t value,
                              const deletion_plan& plan);

// After a deletion that removed a node: where the replacement now stands.
std::string deleted_sentence(const search_tree& tree, std::int16_t value,
                             const deletion_plan& plan);

// How the walk visits the nodes and what the numbers beside them mean.
std::string walk_sentence(const search_tree& tree, walk_order order);

// The height and the path to the leftmost deepest node.
std::string depth_sentence(const search_tree& tree, const std::vector<node_id>& path);

// The nodes on `level`.
std::string level_sentence(const search_tree& tree, std::int16_t level,
                           const std::vector<node_id>& on_level);

// The tree after clear.
std::string clear_sentence();
