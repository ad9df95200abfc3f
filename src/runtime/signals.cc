#include "runtime/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "runtime/stops.h"

namespace {

volatile std::sig_atomic_t pending = 0;

// A pipe that gets a byte for each signal: a wait that watches its read end wakes up even
// when the signal came just before the wait began, which EINTR alone would miss.
int wake_pipe[2] = {-1, -1};

extern "C" void record_signal(int signal_number) {
  pending = signal_number;
  if (wake_pipe[1] >= 0) {
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
    errno = saved;
  }
}

void open_wake_pipe() {
  if (::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe[0] = wake_pipe[1] = -1;
}

void install(int signal_number) {
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  ::sigaction(signal_number, &action, nullptr);
}

// Installs the handler for a signal whose default action would end the process without its
// last result lines and the closing of its files. One that does not have its default when the
// program starts keeps what it has: ignored (nohup, a parent that does not want it), it would
// end nothing; a handler already there (a profiler's for SIGPROF) has its own use for it.
void install_where_default(int signal_number) {
  struct sigaction current {};
  if (::sigaction(signal_number, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  install(signal_number);
}

// The signals sent from outside whose default action ends the process, besides those with
// handlers of their own above. Faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS) keep their default: a handler that only records them would return
// to the faulting instruction.
void install_for_ending_signals() {
  for (int signal_number : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGXCPU}) {
    install_where_default(signal_number);
  }
#ifdef SIGSTKFLT
  install_where_default(SIGSTKFLT);
#endif
#ifdef SIGPWR
  install_where_default(SIGPWR);
#endif
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    install_where_default(signal_number);
  }
}

}  // namespace

void install_signal_handlers() {
  open_wake_pipe();
  install(SIGINT);
  install(SIGTERM);
  install(SIGHUP);
  // Its default end would leave a terminal in raw mode behind.
  install(SIGQUIT);
  // A stop from outside (kill -TSTP) waits for a safe point too, so that the terminal is
  // given back in its own settings first. Typed at the terminal, Ctrl-Z is only a key.
  install(SIGTSTP);
  install_for_ending_signals();
  std::signal(SIGPIPE, SIG_IGN);
  // A file that reaches the size limit then fails its write with EFBIG, which stops the run
  // as a full disk does, instead of ending it at once with the last lines unwritten.
  std::signal(SIGXFSZ, SIG_IGN);
}

int signal_wake_descriptor() {
  return wake_pipe[0];
}

void drain_signal_wakes() {
  char bytes[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool signal_pending() {
  return pending != 0;
}

void act_on_pending_signal() {
  int signal_number = pending;
  if (signal_number == 0) return;
  if (signal_number == SIGTSTP) {
    pending = 0;
    // Stops the process the ordinary way; it goes on from here when it is continued.
    std::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);
    install(SIGTSTP);
    return;
  }
  if (signal_number == SIGINT) ctrl_break_stop();
  end_program(128 + signal_number);
}
