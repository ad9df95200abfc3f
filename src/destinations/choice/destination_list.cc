#include "destinations/choice/destination_list.h"

#include "destinations/choice/destination_table.h"

namespace {

// True when the text after a comma begins a new entry: a name, then a colon, a comma or the end.
bool starts_an_entry(std::string_view rest) {
  const std::size_t word_end = rest.find_first_of(":,");
  return is_destination_name(rest.substr(0, word_end));
}

}  // namespace

bool is_destination_name(std::string_view word) {
  for (const destination_row& row : destination_rows()) {
    if (row.name == word) return true;
  }
  return false;
}

std::vector<std::string_view> split_destination_list(std::string_view setting) {
  std::vector<std::string_view> entries;
  std::size_t entry_start = 0;
  for (std::size_t comma = setting.find(','); comma != std::string_view::npos;
       comma = setting.find(',', comma + 1)) {
    if (!starts_an_entry(setting.substr(comma + 1))) continue;
    entries.push_back(setting.substr(entry_start, comma - entry_start));
    entry_start = comma + 1;
  }
  entries.push_back(setting.substr(entry_start));
  return entries;
}
