/*
 * Writes the tree's values as words to the console or the result file. Both listings share one
 * frame that handles the empty tree, picks the sink and ends the report; each supplies only its
 * walk.
 */
#include "modes/operations/listings.h"

#include "modes/operations/report.h"
#include "runtime/console.h"
#include "runtime/listed_value.h"
#include "tree/walks.h"

namespace {

// The listing of a whole tree, either walk; the empty tree has its own report.
template <typename Walk>
void list_tree(const search_tree& tree, bool interactive, text_file& result_file, Walk walk) {
  if (tree.root == none) {
    if (interactive) {
      console_write_line("Derevo pustoe. Press enter");
      wait_for_enter();
    } else {
      // An empty tree still gives a result line, an empty one, so later results keep their place.
      write_line_end(result_file);
    }
    return;
  }
  walk(report_sink(interactive, result_file));
  end_report(interactive, result_file);
}

}  // namespace

void list_lkp(const search_tree& tree_root, bool interactive, text_file& result_file) {
  list_tree(tree_root, interactive, result_file, [&](output_sink& sink) {
    walk_lkp(tree_root, tree_root.root, [&](std::int16_t value, std::uint32_t times) {
      const listed_value written = listed_value_of(value);
      // The walk gives each value with a count: 5 with `times` 3 is converted once and written as
      // three words.
      for (; times > 0; --times) sink.write_word(written.bytes, written.length);
    });
  });
}

void list_klp(const search_tree& tree_root, bool interactive, text_file& result_file) {
  list_tree(tree_root, interactive, result_file, [&](output_sink& sink) {
    // This walk passes no count, so each visit writes one word.
    walk_klp(tree_root, tree_root.root, [&](std::int16_t value) {
      const listed_value written = listed_value_of(value);
      sink.write_word(written.bytes, written.length);
    });
  });
}
