/*
 * Runs the script checker over each named script in turn and prints what it finds. A script's
 * outcome becomes an exit status, and the worst one is the result of the whole command.
 */
#include "app/check_command.h"

#include <cstring>
#include <string>
#include <vector>

#include "modes/check/finding_text.h"
#include "modes/check/script_checker.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

constexpr int status_clean = 0;
constexpr int status_findings = 1;
constexpr int status_unreadable = 2;

// Checks one script; returns its exit status.
int check_one_script(const std::string& path) {
  script_check check;
  if (int error = start_script_check(check, path); error != 0) {
    tell_after_console("cannot read " + path + ": " + std::strerror(error));
    return status_unreadable;
  }
  std::vector<script_finding> findings;
  std::string line;
  bool found = false;
  // The flag is tested only after the body, so findings that come with the last call are still
  // printed.
  for (bool more = true; more;) {
    more = check_next_line(check, findings);
    for (const script_finding& finding : findings) {
      line.clear();
      append_finding_line(line, finding, path);
      console_write_line(line);
    }
    found = found || !findings.empty();
    findings.clear();
  }
  finish_script_check(check);
  return found ? status_findings : status_clean;
}

}  // namespace

int check_scripts(std::span<char* const> paths) {
  if (paths.empty()) {
    tell_after_console("--check needs a script to check (bstbench --check SCRIPT...)");
    return status_unreadable;
  }
  int status = status_clean;
  for (const char* path : paths) {
    int script_status = check_one_script(path);
    // The statuses are ordered by severity, so the largest wins: 1, 2, 0 gives 2, and scripts
    // after an unreadable one are still checked.
    if (script_status > status) status = script_status;
  }
  console_flush();
  return status;
}
