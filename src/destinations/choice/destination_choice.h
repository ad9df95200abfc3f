// The choice of the graphics driver by the setting BSTBENCH_GRAPHICS. The setting is one
// entry or a comma-separated list of them (see destination_list.h), which may hold one screen
// at most. An entry is a row of the destination table (destination_table.cc), written as its
// name ("window", "text") or, for a row that writes a file, as name:PATH ("png:run.png",
// "text:run.txt"); an empty setting is "auto". Where a row numbers its PATH, the number of
// the frame may go into it (see numbered_path.h), so that each frame writes a file of its own.
// Every file name is checked before anything is opened (see destination_guard.h).
#pragma once

#include <memory>
#include <string_view>

#include "graphics/graphics.h"
#include "graphics/picture_destination.h"

// Opens the driver that `setting` names for the next frame; each call that opens one is one
// start of graphics, the Nth of the run being frame N. Null when it names none, names one that
// cannot start (or was not built), or is not understood (then a note goes to standard error).
// With `scope` files_only a setting that names a screen (the window, the terminal, the
// character picture on it, or the automatic choice among them) opens nothing, silently.
std::unique_ptr<picture_destination> open_destinations(std::string_view setting,
                                                       destination_scope scope);

// True when `setting` names a destination rather than leaving the choice to the program
// ("", "auto") or asking for none ("none"). A setting that is not understood names one too:
// the note that says so comes when the first frame would start, a step's or a paint's.
bool names_a_destination(std::string_view setting);

// The two above, as the program's start hands them to the graphics facility
// (use_destination_opener).
inline constexpr destination_opener open_chosen_destination{&open_destinations,
                                                            &names_a_destination};
