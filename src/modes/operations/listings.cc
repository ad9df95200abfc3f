#include "modes/operations/listings.h"

#include <charconv>
#include <string_view>

#include "modes/operations/report.h"
#include "runtime/console.h"
#include "tree/walks.h"

namespace {

// A value of a listing: in decimal and one blank.
struct value_text {
  explicit value_text(std::int16_t value) {
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    *end++ = ' ';
    length = static_cast<std::size_t>(end - text);
  }
  std::string_view view() const { return {text, length}; }
  char text[8];
  std::size_t length;
};

// The listing of a whole tree, either walk; the empty tree has its own report.
template <typename Walk>
void list_tree(const search_tree& tree, bool interactive, text_file& result_file, Walk walk) {
  if (tree.root == none) {
    if (interactive) {
      console_write_line("Derevo pustoe. Press enter");
      wait_for_enter();
    } else {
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
      const value_text written(value);
      for (; times > 0; --times) sink.write(written.view());
    });
  });
}

void list_klp(const search_tree& tree_root, bool interactive, text_file& result_file) {
  list_tree(tree_root, interactive, result_file, [&](output_sink& sink) {
    walk_klp(tree_root, tree_root.root,
             [&](std::int16_t value) { sink.write(value_text(value).view()); });
  });
}
