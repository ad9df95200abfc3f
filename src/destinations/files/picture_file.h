// The files that the file drivers write their pictures to, and the notes on standard error
// when one cannot be created or written. `kind` names the file in the notes ("image", "text").
//
// A picture never replaces a file until it is whole: a regular file (or a name where no file
// is yet) is written to a new file beside it, in the same folder, which takes the name only
// when the picture is complete (close_picture_file, place_picture_file). Until then the old
// file keeps its bytes, so a list of destinations that cannot start, a run that stops inside a
// drawing and a write that fails leave it as it was. A device, a pipe and a name under /dev or
// /proc (/dev/stdout, /proc/self/fd/N) are written in place: there is nothing to rename there,
// and a rename would put a file where the device was.
#pragma once

#include <cstdio>
#include <string>

// Opens the picture file for `path` (so a path that cannot be written stops graphics from
// starting); null, with a note, when it cannot be created. `mode` is that of fopen, "wb" or
// "a": a file opened to append ("a") is written in place, and taking it back
// (discard_picture_file) cuts it back to the bytes it had.
std::FILE* create_picture_file(const std::string& path, const char* kind, const char* mode = "wb");

// Closes `file` and sets it to null; `written` says whether everything reached it. Only a
// complete picture takes the file's name; else the old file stays. A failure of either is
// noted. True when the picture is complete in the file.
bool close_picture_file(std::FILE*& file, const std::string& path, const char* kind, bool written);

// close_picture_file without the note, for a driver with notes of its own: false, with errno
// telling why where the system said, when the picture is not complete in the file.
bool end_picture_file(std::FILE*& file, bool written);

// Gives the picture in `file`, flushed, its name now, while it stays open for more: for a file
// that takes every frame of the run, once its first frame is whole, so that it can be looked
// at during the pause. False when that failed (the old file then stays).
bool place_picture_file(std::FILE* file);

// Closes `file` without giving the picture its name, and sets it to null: the new file beside
// is removed, an appended file gets its old length back. Nothing is noted. Safe among the
// program's last steps.
void discard_picture_file(std::FILE*& file);
