// Several destinations at once: one driver that hands the drawing to each driver of a list.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "graphics/picture_destination.h"

// Opens one entry of a list; null when it cannot start (it says why on standard error).
using entry_opener = std::unique_ptr<picture_destination> (*)(std::string_view entry);

// Opens every entry of `entries` (the list that `setting` holds) with `open_entry`, in order,
// and returns one driver that forwards to all of them and reports the first one's number.
// Null when any entry cannot start or when a second entry shows the picture on a screen; then
// the entries already opened are closed again and standard error says why graphics is off.
// An entry whose file failed a write at an earlier frame is not opened again, unless every
// entry has.
std::unique_ptr<picture_destination> open_destination_group(
    std::string_view setting, const std::vector<std::string_view>& entries,
    entry_opener open_entry);
