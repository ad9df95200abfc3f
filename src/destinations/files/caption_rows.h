// The caption of a frame as rows of a character picture: each line wrapped at blanks to the
// picture's width, the last rows kept when there are more than the room given.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lines of `caption`, each wrapped at blanks into rows of at most `columns` characters (a
// word longer than a row is cut into rows), then the last `most_rows` of them. Characters are
// counted as UTF-8, so a row never ends inside one.
std::vector<std::string> caption_rows(const std::vector<std::string>& caption, int columns,
                                      std::size_t most_rows);
