/*
 * Separates scroll keys from other typed bytes in one pass, trying the table at each position; no
 * sequence in it begins another, so the table's order does not matter.
 */
#include "destinations/screens/scroll_keys.h"

#include <string_view>

namespace {

struct key_sequence {
  std::string_view bytes;
  scroll_key key;
};

// Both cursor key modes, and the variants terminals send for Home and End.
constexpr key_sequence sequences[] = {
    {"\x1b[A", scroll_key::line_up},   {"\x1bOA", scroll_key::line_up},
    {"\x1b[B", scroll_key::line_down}, {"\x1bOB", scroll_key::line_down},
    {"\x1b[5~", scroll_key::page_up},  {"\x1b[6~", scroll_key::page_down},
    {"\x1b[H", scroll_key::top},       {"\x1bOH", scroll_key::top},
    {"\x1b[1~", scroll_key::top},      {"\x1b[7~", scroll_key::top},
    {"\x1b[F", scroll_key::bottom},    {"\x1bOF", scroll_key::bottom},
    {"\x1b[4~", scroll_key::bottom},   {"\x1b[8~", scroll_key::bottom},
};

}  // namespace

std::vector<scroll_key> take_scroll_keys(std::string& keys) {
  std::vector<scroll_key> taken;
  std::string left;
  std::size_t i = 0;
  while (i < keys.size()) {
    bool matched = false;
    for (const key_sequence& s : sequences) {
      if (std::string_view(keys).substr(i, s.bytes.size()) == s.bytes) {
        taken.push_back(s.key);
        i += s.bytes.size();
        matched = true;
        break;
      }
    }
    // An unmatched byte is kept and the scan moves on by one, so a sequence cut short, such as ESC
    // [ 5 without its ~, stays in keys and can match once the rest is appended.
    if (!matched) left += keys[i++];
  }
  keys = std::move(left);
  return taken;
}
