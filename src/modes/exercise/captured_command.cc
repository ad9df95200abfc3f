#include "modes/exercise/captured_command.h"

#include <memory>

#include "modes/operations/report.h"

void start_result_capture(result_capture& capture) {
  capture.file.own_sink = std::make_unique<output_sink>(output_sink::in_memory_t{});
  capture.file.sink = capture.file.own_sink.get();
}

const std::string& run_captured(const operation& chosen, search_tree& tree_root,
                                std::int16_t number, result_capture& capture) {
  const bool interactive = false;
  if (chosen.kind == tree_operation_kind::paint) {
    // What paint_tree writes once the picture is closed, without the picture.
    report_script_line(interactive, capture.file, tree_root.root == none ? "error" : "ok");
  } else {
    run_operation(chosen, tree_root, interactive, number, capture.file);
  }
  capture.line.clear();
  capture.file.sink->move_written_to(capture.line);
  // Every operation writes exactly one line in script mode: its text and CR LF.
  if (capture.line.ends_with("\r\n")) capture.line.resize(capture.line.size() - 2);
  return capture.line;
}
