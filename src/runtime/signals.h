// Signals that end the program: Ctrl-C is the console's Ctrl-Break. The handlers only record
// the signal; the program acts on it at safe points, where the output holds whole lines.
#pragma once

// Installs the handlers (without restarting interrupted reads, so a waiting read wakes up)
// for every signal from outside whose default would end the program, and ignores SIGPIPE and
// SIGXFSZ, so a closed output and a file at its size limit show up as failed writes.
void install_signal_handlers();
// Ends the program if a signal arrived: Ctrl-Break for SIGINT, the signal's own end (128 and
// its number) for SIGTERM, SIGHUP, SIGQUIT and the others, after flushing and restoring the
// terminal. For SIGTSTP the
// process stops, and the call returns once it is continued.
void act_on_pending_signal();
// A descriptor that becomes readable when a signal arrives (-1 when there is none), for
// waits that must not sleep through a signal.
int signal_wake_descriptor();
// Empties the wake descriptor once the wait it woke is over.
void drain_signal_wakes();
// True when a signal arrived and was not yet acted on.
bool signal_pending();
