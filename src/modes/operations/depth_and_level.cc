/*
 * Takes one figure from the tree, its height or the number of nodes on one level, and reports it.
 * Both operations pass the figure to the same helper, which alone looks at the mode.
 */
#include "modes/operations/depth_and_level.h"

#include <string>

#include "runtime/console.h"
#include "runtime/number_text.h"
#include "tree/measures.h"

namespace {

// Menu mode: `label` and the number on the console, then the pause. Script mode: the number
// alone as the result line.
void report_number(bool interactive, text_file& result_file, const char* label,
                   std::uint64_t number) {
  // The label is dropped in script mode, so the result line holds only digits.
  std::string line = interactive ? label : "";
  append_decimal(line, static_cast<std::int64_t>(number));
  if (interactive) {
    console_write_line(line);
    wait_for_enter();
  } else {
    write_text(result_file, line);
    write_line_end(result_file);
  }
}

}  // namespace

void show_depth(const search_tree& tree_root, bool interactive, text_file& result_file) {
  report_number(interactive, result_file, "",
                static_cast<std::uint64_t>(tree_height(tree_root, tree_root.root)));
}

void show_level_count(const search_tree& tree_root, bool interactive, std::int16_t wanted_level,
                      text_file& result_file) {
  // An empty tree is answered here with 0 and no label, in menu mode too, so the count starts only
  // from a real root.
  if (tree_root.root == none) {
    report_number(interactive, result_file, "", 0);
    return;
  }
  report_number(interactive, result_file,
                "Kolichestvo=", count_on_level(tree_root, tree_root.root, 0, wanted_level));
}
