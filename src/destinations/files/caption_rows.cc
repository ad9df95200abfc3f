/*
 * Fills rows greedily, measuring in characters but cutting in bytes. Every caption line goes
 * through wrap into one shared vector, and only then are rows dropped from the front, so the limit
 * covers the whole caption, not each line.
 */
#include "destinations/files/caption_rows.h"

#include <string_view>

namespace {

bool continues_a_character(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The characters of `text`, counted as UTF-8.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += continues_a_character(c) ? 0 : 1;
  return count;
}

// The bytes of the first `count` characters of `text`.
std::size_t bytes_of(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // The count rises only on lead bytes, so the loop stops at the lead byte after the last wanted
    // character: "éa" with count 1 gives 2.
    if (!continues_a_character(text[at]) && seen++ == count) break;
  }
  return at;
}

// Wraps one line into `rows`.
void wrap(std::string_view line, std::size_t columns, std::vector<std::string>& rows) {
  std::string row;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    std::string_view word = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
    // With 4 columns "abcdefghij" gives the rows "abcd" and "efgh", and "ij" goes on as an
    // ordinary word. The pending row is pushed first to keep the order.
    while (characters(word) > columns) {
      if (!row.empty()) rows.push_back(std::move(row));
      row.clear();
      const std::size_t cut = bytes_of(word, columns);
      rows.emplace_back(word.substr(0, cut));
      word = word.substr(cut);
    }
    if (!row.empty() && characters(row) + 1 + characters(word) > columns) {
      rows.push_back(std::move(row));
      row.clear();
    }
    if (!row.empty()) row += ' ';
    row += word;
  }
  // An empty line still yields one empty row.
  rows.push_back(std::move(row));
}

}  // namespace

std::vector<std::string> caption_rows(const std::vector<std::string>& caption, int columns,
                                      std::size_t most_rows) {
  std::vector<std::string> rows;
  // At width 0 each cut would take no bytes and wrap would never end.
  const std::size_t width = columns < 1 ? 1 : static_cast<std::size_t>(columns);
  for (const std::string& line : caption) wrap(line, width, rows);
  if (rows.size() > most_rows)
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(most_rows));
  return rows;
}
