// Several destinations at once: one driver that hands the drawing to each driver of a list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/picture_destination.h"

// How the entries of a list are checked and opened, one at a time.
struct entry_steps {
  // Checks one entry before anything is opened: its name, and the file it writes for this
  // frame in `path` (empty for an entry that writes none). False when it cannot start (it says
  // why on standard error).
  bool (*check)(std::string_view entry, std::string& path);
  // Opens the entry that `check` passed with `path`; null when it cannot start (it says why).
  std::unique_ptr<picture_destination> (*open)(std::string_view entry, const std::string& path);
};

// Checks every entry of `entries` (the list that `setting` holds) with `steps`, in order, and
// that no two of them write one file, before any is opened; then opens them in order and returns
// one driver that forwards to all of them and reports the first one's number. Null when any
// entry cannot start, when two write one file or when a second entry shows the picture on a
// screen; then the entries already opened are given up (a file they began is removed, an old
// file keeps its bytes) and standard error says why graphics is off. An entry whose file
// failed a write at an earlier frame is not opened again, unless every entry has.
std::unique_ptr<picture_destination> open_destination_group(
    std::string_view setting, const std::vector<std::string_view>& entries, entry_steps steps);

// True when `first` and `second` name one file, under any name or link, also where the file
// is not there yet ("a.svg" and "./a.svg"). A character device (/dev/null, a terminal) is no
// one file: each writer of it goes its own way.
bool same_file(const std::string& first, const std::string& second);
