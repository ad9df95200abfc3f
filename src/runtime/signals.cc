#include "runtime/signals.h"

#include <signal.h>

#include <csignal>

#include "runtime/stops.h"

namespace {

volatile std::sig_atomic_t pending = 0;

extern "C" void record_signal(int signal_number) {
  pending = signal_number;
}

void install(int signal_number) {
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
  install(SIGINT);
  install(SIGTERM);
  install(SIGHUP);
  // Its default end would leave a terminal in raw mode behind.
  install(SIGQUIT);
  // A stop from outside (kill -TSTP) waits for a safe point too, so that the terminal is
  // given back in its own settings first. Typed at the terminal, Ctrl-Z is only a key.
  install(SIGTSTP);
  std::signal(SIGPIPE, SIG_IGN);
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
