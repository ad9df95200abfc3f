/*
 * Works out from a script's bytes the result text that the program must produce. results() takes
 * the lines from script_lines(), splits each at its first blank, converts the argument and applies
 * the command to a tree that lives for that one call. Malformed input is not an error here: a bad
 * number counts as 0 and an unknown command writes nothing. No state is kept between calls.
 */
#include "script_model.h"

#include <cstddef>

namespace model {
namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char ctrl_z = 26;
constexpr std::size_t counted_length = 255;

// The value of a decimal or hexadecimal digit, or -1.
int digit_value(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Reads `digits` (at least one) in `base`; nothing when a digit is wrong or the value does not
// fit in 32 bits. Leading zeros are passed over first, so any number of them is fine.
std::optional<std::uint64_t> magnitude(std::string_view digits, int base) {
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (digit_value(c, base) < 0) return std::nullopt;
  }
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  digits.remove_prefix(first);
  // Limiting the digits keeps the 64-bit sum from overflowing. Ten decimal digits can still reach
  // 9999999999, beyond 32 bits, so number_text() checks the range again.
  if (digits.size() > (base == 16 ? 8u : 10u)) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits)
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit_value(c, base));
  return value;
}

// Each value is followed by a blank, the last one included: 1 and 2 give "1 2 ".
void write_values(std::string& out, const std::vector<std::int16_t>& values) {
  for (std::int16_t v : values) out += std::to_string(v) + " ";
}

}  // namespace

std::vector<std::string> script_lines(std::string_view file) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < file.size() && file[at] != ctrl_z) {
    std::size_t end = at;
    while (end < file.size() && file[end] != carriage_return && file[end] != ctrl_z) ++end;
    std::string_view line = file.substr(at, end - at);
    // Only the stored text is cut; `at` still moves to the real end, so a line of 300 characters
    // yields one entry of 255 and the other 45 are dropped.
    lines.emplace_back(line.substr(0, counted_length));
    at = end;
    if (at < file.size() && file[at] == carriage_return) {
      ++at;
      // A line feed anywhere else stays in the text: "a\nb\r" is one line, while "a\r\nb" is two.
      if (at < file.size() && file[at] == line_feed) ++at;
    }
  }
  return lines;
}

std::optional<std::int32_t> number_text(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text[0] == '$') {
    std::optional<std::uint64_t> value = magnitude(text.substr(1), 16);
    if (!value || *value > 0xFFFFFFFFu) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(*value);
    // Unsigned negation wraps without overflow: "-$1" becomes 0xFFFFFFFF, which is -1, as
    // "$FFFFFFFF" is.
    if (negative) bits = ~bits + 1u;
    return static_cast<std::int32_t>(bits);
  }
  std::optional<std::uint64_t> value = magnitude(text, 10);
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" refused.
  if (!value || *value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  std::int64_t signed_value =
      negative ? -static_cast<std::int64_t>(*value) : static_cast<std::int64_t>(*value);
  return static_cast<std::int32_t>(signed_value);
}

std::int16_t argument_number(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::optional<std::int32_t> value = number_text(text.substr(first));
  if (!value) return 0;
  // Larger values wrap: 40000 becomes -25536 and 65536 becomes 0.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*value)));
}

std::string results(std::string_view file, std::string_view paint_line, plain::rule deletion) {
  plain::tree tree(deletion);
  std::string out;
  for (const std::string& line : script_lines(file)) {
    std::string_view text = line;
    std::size_t blank = text.find(' ');
    std::string_view command = blank == std::string_view::npos ? text : text.substr(0, blank);
    // Without a blank the whole line is also the argument, so a bare "add" tries to convert "add",
    // gets 0 and adds 0.
    std::string_view argument = blank == std::string_view::npos ? text : text.substr(blank + 1);
    std::int16_t number = argument_number(argument);
    bool empty = tree.size() == 0;
    if (command == "add") {
      tree.add(number);
      out += "ok\r\n";
    } else if (command == "clear") {
      tree.clear();
      out += "ok\r\n";
    } else if (command == "LKP") {
      write_values(out, tree.in_order());
      out += "\r\n";
    } else if (command == "KLP") {
      write_values(out, tree.pre_order());
      out += "\r\n";
    } else if (command == "deep") {
      out += std::to_string(tree.level_counts().size()) + "\r\n";
    } else if (command == "level") {
      std::vector<std::uint64_t> counts = tree.level_counts();
      // A negative level, or one past the end of the counts, gives 0 instead of an error.
      std::uint64_t count = number >= 0 && static_cast<std::size_t>(number) < counts.size()
                                ? counts[static_cast<std::size_t>(number)]
                                : 0;
      out += std::to_string(count) + "\r\n";
    } else if (command == "paint") {
      out += empty ? std::string_view("error\r\n") : paint_line;
    } else if (command == "del") {
      out += tree.del(number) ? "ok\r\n" : "error\r\n";
    } else if (command == "find") {
      out += tree.find(number) ? "ok\r\n" : "no\r\n";
    }
  }
  return out;
}

}  // namespace model
