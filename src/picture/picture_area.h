// The area of the screen that the tree is drawn in, whatever the screen's resolution.
#pragma once

#include "picture/tree_layout.h"

// 600 by 400 pixels at the top-left corner of the screen.
constexpr span picture_area{0, 600, 0, 400};
