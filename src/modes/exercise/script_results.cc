/*
 * Plays a script as a pull loop: after start_script_results has opened the file, each call of
 * next_script_result runs one command, until it returns false and finish_script_results closes the
 * file. The run object carries the tree, the line count and the line buffer from call to call. So
 * each command works on the tree the earlier ones left.
 */
#include "modes/exercise/script_results.h"

#include "modes/operations/script_command.h"
#include "runtime/messages.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

int start_script_results(script_results& run, const std::string& path) {
  start_result_capture(run.capture);
  return try_open_for_reading(run.file, path);
}

bool next_script_result(script_results& run, script_result& result) {
  while (!at_end_of_file(run.file)) {
    act_on_pending_signal();
    set_stop_place(++run.line_number);
    read_line(run.file, run.line);
    if (run.file.saw_lone_line_feed && !run.told_line_feeds) {
      // Script mode gives the same hint: such a script runs fewer commands than it shows.
      tell(
          "hint: script lines end with CR LF; a line feed alone does not end a line "
          "(to convert: sed -i 's/\\r*$/\\r/' SCRIPT)");
      run.told_line_feeds = true;
    }
    script_command parts = split_script_line(run.line);
    const operation* chosen = find_keyword(parts.command);
    if (chosen == nullptr) continue;
    std::int16_t number = text_to_number(parts.argument);
    result.line_number = run.line_number;
    result.chosen = chosen;
    result.number = chosen->number == needs_number::yes ? number : 0;
    result.line = run_captured(*chosen, *run.tree, number, run.capture);
    return true;
  }
  return false;
}

void finish_script_results(script_results& run) {
  close_file(run.file);
}
