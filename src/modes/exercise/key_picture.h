// The picture of the tree an exercise leaves, for its key: drawn as paint draws it to a
// tikz: destination, so the key shows the same picture as that destination does.
#pragma once

#include <string>

#include "modes/exercise/quiz_maker.h"

// The tikzpicture of the tree that the commands of `exercise` leave under the deletion rule of
// `settings` (never empty), or an empty text when it could not be drawn (a note says why).
std::string key_tree_picture(const quiz_settings& settings, const quiz& exercise);
