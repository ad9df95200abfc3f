// The benchmark's reference: script mode written plainly on the plain descent tree, sharing no
// code with the program, so that the benchmark can check every result file it times.
// Usage: bstbench_reference SCRIPT RESULT. It knows no drawing: a "paint" line is refused.
// BSTBENCH_DELETE chooses the deletion rule, as for the program.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/plain_tree.h"

namespace {

// Lines as the program reads them: ended by CR and one LF right behind it, at most 255
// characters kept, and nothing read from a Ctrl-Z on.
std::vector<std::string> script_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && text[at] != 26) {
    std::size_t stop = text.find_first_of(std::string_view("\r\x1a", 2), at);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(at, std::min<std::size_t>(stop - at, 255)));
    at = stop;
    if (at < text.size() && text[at] == '\r') {
      ++at;
      if (at < text.size() && text[at] == '\n') ++at;
    }
  }
  return lines;
}

// One whole number text after leading blanks: sign, then decimal or "$" and hexadecimal; the
// low 16 bits of it, or 0 when the text is anything else or out of range.
std::int16_t number_of(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  bool hex = !text.empty() && text.front() == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return 0;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : -1;
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return 0;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (magnitude > (hex ? 0xFFFFFFFFull : negative ? 2147483648ull : 2147483647ull)) return 0;
  }
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

std::string listing(const std::vector<std::int16_t>& values) {
  std::string line;
  for (std::int16_t v : values) line += std::to_string(v) + ' ';
  return line;
}

// The rule BSTBENCH_DELETE names; the classic rule for anything else.
plain::rule chosen_rule() {
  const char* setting = std::getenv("BSTBENCH_DELETE");
  std::string_view name = setting == nullptr ? "" : setting;
  if (name == "predecessor") return plain::rule::predecessor;
  if (name == "successor") return plain::rule::successor;
  return plain::rule::left_rightmost;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bstbench_reference SCRIPT RESULT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "bstbench_reference: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plain::tree tree(chosen_rule());
  // The level counts are kept until the tree changes, only so that query-heavy scripts end in
  // reasonable time; they are counted afresh by the plain walk after every change.
  std::vector<std::uint64_t> levels;
  bool levels_valid = false;
  std::string out;
  for (const std::string& line : script_lines(text)) {
    std::size_t blank = line.find(' ');
    std::string_view command = line;
    std::string_view argument = line;
    if (blank != std::string::npos) {
      command = std::string_view(line).substr(0, blank);
      argument = std::string_view(line).substr(blank + 1);
    }
    std::int16_t number = number_of(argument);
    std::string result;
    if (command == "add" || command == "del" || command == "clear") {
      levels_valid = false;
    }
    if ((command == "deep" || command == "level") && !levels_valid) {
      levels = tree.level_counts();
      levels_valid = true;
    }
    if (command == "add") {
      tree.add(number);
      result = "ok";
    } else if (command == "clear") {
      tree.clear();
      result = "ok";
    } else if (command == "LKP") {
      result = listing(tree.in_order());
    } else if (command == "KLP") {
      result = listing(tree.pre_order());
    } else if (command == "deep") {
      result = std::to_string(levels.size());
    } else if (command == "level") {
      result = number >= 0 && number < static_cast<int>(levels.size())
                   ? std::to_string(levels[static_cast<std::size_t>(number)])
                   : "0";
    } else if (command == "paint") {
      std::cerr << "bstbench_reference: scripts with \"paint\" are not supported\n";
      return 2;
    } else if (command == "del") {
      result = tree.del(number) ? "ok" : "error";
    } else if (command == "find") {
      result = tree.find(number) ? "ok" : "no";
    } else {
      continue;
    }
    out += result;
    out += "\r\n";
  }
  std::ofstream result_file(argv[2], std::ios::binary | std::ios::trunc);
  result_file << out;
  return result_file.good() ? 0 : 2;
}
