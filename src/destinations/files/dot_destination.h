// The Graphviz driver: the tree as a digraph for dot, one node per tree node (equal values are
// distinct nodes) and one edge per link, laid out so that every left child stands left of its
// parent and every right child right of it, an only child included.
#pragma once

#include <memory>
#include <string>

#include "graphics/finished_frame.h"
#include "graphics/picture_destination.h"

// The whole file for `tree`: a digraph with the nodes n0, n1, ... in pre-order, each labelled
// with its value. Below every node with children stands an invisible node held straight under
// it, between its left and its right child, so that dot puts a lone child to its own side. An
// empty tree gives an empty graph.
std::string dot_graph(const drawn_tree& tree);

// Creates the file at `path` anew; the graph goes into it when the drawing is finished. Null
// when the file cannot be created (a note goes to standard error).
std::unique_ptr<picture_destination> open_dot_destination(const std::string& path);
