// The tree as an outline, one line per node in pre-order (the KLP order): the root's value,
// then for every other node box-drawing lines indented by its level, its side (L or R) and its
// value, each a word of its own. It reads at any size, where a picture of a large tree cannot.
#pragma once

#include <string>
#include <vector>

#include "graphics/finished_frame.h"

// How the outline is written: with box-drawing characters, or ASCII where the character set
// is not UTF-8; and the width in cells that no line may pass.
struct outline_style {
  bool utf8 = true;
  int width = 80;
};

// The line written for a tree without nodes.
inline constexpr const char* empty_outline = "the tree is empty";

// The lines of the outline of `tree` (nodes in pre-order, as drawn_tree holds them), without
// line ends; one line, `empty_outline`, for a tree without nodes. A node at level k stands
// behind k - 1 indentation columns of three cells ("│  " under an ancestor whose later
// sibling is still to come, else blanks) and its connector ("├─ " or "└─ " for the last
// child). Once the indentation would push a line past the width, it starts again at the left
// behind a fold mark, "+N " for N columns left out: with F = fold_levels(width), a node with
// C = k - 1 columns shows the last C mod F of them behind "+(C - C mod F) " when C >= F.
// Written without recursion, so a chain of any depth takes no stack.
std::vector<std::string> outline_lines(const drawn_tree& tree, const outline_style& style);

// How many indentation columns one line holds at `width` before the indentation folds (at
// least 1): lines then stay within the width down to a width of 18 cells.
int fold_levels(int width);
