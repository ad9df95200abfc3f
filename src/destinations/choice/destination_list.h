// A BSTBENCH_GRAPHICS setting may name several destinations, separated by commas
// ("window,html:run.html"). A comma starts a new entry only when a destination's name follows
// it, alone or with a colon ("text" or "gif:..."), so a comma inside a file name stays there:
// "png:a,b.png" is one entry.
#pragma once

#include <string_view>
#include <vector>

// True when `word` is the name of a row of the destination table ("window", "png", ...), as
// it stands before the colon of an entry that takes a path, or as the whole of an entry that
// takes none.
bool is_destination_name(std::string_view word);

// The entries of `setting`, in order; a setting without such a comma is its only entry (also
// when it is empty). The entries point into `setting`.
std::vector<std::string_view> split_destination_list(std::string_view setting);
