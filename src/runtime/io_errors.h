// Mapping of system errors to the program's stop codes.
#pragma once

// Stop code for a file that cannot be opened or created at `path`, given the errno. An open
// cut short by a signal ends the program as that signal instead.
int open_failure_code(int error, const char* path);
// Stop code for a failed write, given the errno (101 for a full device).
int write_failure_code(int error);
// Stop code for a failed read, given the errno.
int read_failure_code(int error);

// Waits until `fd` can be read (or written) after it said EAGAIN: another program may have
// made a shared pipe or terminal non-blocking, which is no failure. False when a signal cut
// the wait short.
bool wait_until_ready(int fd, bool for_writing);
