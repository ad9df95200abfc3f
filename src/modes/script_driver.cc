#include "modes/script_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "modes/captioned_operation.h"
#include "modes/frame_caption.h"
#include "modes/operations.h"
#include "runtime/messages.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"
#include "runtime/text_file.h"

namespace {

// Tells once per run, on standard error, that a line feed alone does not end a script line.
void hint_at_line_feeds() {
  tell(
      "hint: script lines end with CR LF; a line feed alone does not end a line "
      "(to convert: sed -i 's/\\r*$/\\r/' SCRIPT)");
}

// Creating the result file empties it: when it is the script file itself, under this name or
// another, the script would be lost unread and an empty result would pass for success. The
// run stops as for a result file that may not be written, before anything is emptied.
void refuse_the_script_as_result(const text_file& script_file, const std::string& result_path) {
  if (result_path.empty() || script_file.standard) return;
  struct stat script_info;
  struct stat result_info;
  if (::fstat(script_file.fd, &script_info) != 0 || !S_ISREG(script_info.st_mode)) return;
  if (::stat(result_path.c_str(), &result_info) != 0) return;
  if (script_info.st_dev == result_info.st_dev && script_info.st_ino == result_info.st_ino) {
    run_time_stop(stop_code::access_denied);
  }
}

}  // namespace

script_command split_script_line(std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {line, line};
  return {line.substr(0, blank), line.substr(blank + 1)};
}

void script_driver(search_tree& tree_root, const std::string& script_path,
                   const std::string& result_path) {
  const bool interactive = false;
  text_file script_file;
  text_file result_file;
  open_for_reading(script_file, script_path);
  refuse_the_script_as_result(script_file, result_path);
  create_for_writing(result_file, result_path);
  std::string line;
  bool hinted = false;
  const bool captioned = captions_collected();
  std::uint32_t line_number = 0;
  while (!at_end_of_file(script_file)) {
    act_on_pending_signal();
    set_stop_place(++line_number);
    read_line(script_file, line);
    if (script_file.saw_lone_line_feed && !hinted) {
      hint_at_line_feeds();
      hinted = true;
    }
    script_command parts = split_script_line(line);
    const operation* chosen = find_keyword(parts.command);
    if (chosen == nullptr) continue;
    const std::int16_t number = text_to_number(parts.argument);
    if (captioned) {
      run_captioned_script_line(*chosen, line, tree_root, number, result_file);
    } else {
      run_operation(chosen->code, tree_root, interactive, number, result_file);
    }
  }
  close_file(script_file);
  close_file(result_file);
}
