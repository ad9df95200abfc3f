// Mapping of system errors to the program's stop codes, and the waits for a descriptor that
// is not ready (EAGAIN), which are no failure.
#pragma once

// Stop code for a file that cannot be opened or created at `path`, given the errno.
int open_failure_code(int error, const char* path);
// Stop code for a failed write, given the errno (101 for a full device).
int write_failure_code(int error);
// Stop code for a failed read, given the errno.
int read_failure_code(int error);

// How a wait for a descriptor ended.
enum class wait_outcome { ready, timed_out, signal };
// Waits until `fd` can be read (or written), a signal arrives (also one that came just
// before the wait), or `timeout_ms` passes (-1: no limit).
wait_outcome wait_for_descriptor(int fd, bool for_writing, int timeout_ms);
// Waits until `fd` can be read (or written) after it said EAGAIN: another program may have
// made a shared pipe or terminal non-blocking, which is no failure. False when a signal cut
// the wait short.
bool wait_until_ready(int fd, bool for_writing);
