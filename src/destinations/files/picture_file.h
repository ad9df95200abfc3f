// The files that the file drivers write their pictures to, and the notes on standard error
// when one cannot be created or written. `kind` names the file in the notes ("image", "text").
#pragma once

#include <cstdio>
#include <string>

// Creates the file at `path` anew (so a path that cannot be written stops graphics from
// starting); null, with a note, when it cannot be created.
std::FILE* create_picture_file(const std::string& path, const char* kind, const char* mode = "wb");

// Closes `file` and sets it to null; `written` says whether everything reached it. A failure
// of either is noted. True when the picture is complete in the file.
bool close_picture_file(std::FILE*& file, const std::string& path, const char* kind, bool written);
