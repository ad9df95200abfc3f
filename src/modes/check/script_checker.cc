#include "modes/check/script_checker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "modes/operations/operation_table.h"
#include "modes/operations/script_command.h"
#include "runtime/edit_distance.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// How many commands a line-feed finding quotes; it counts the rest.
constexpr std::size_t glued_commands_quoted = 3;

// A finding about the current line; the caller fills in what its kind needs.
script_finding& add_finding(std::vector<script_finding>& findings, const line_checker& check,
                            finding_kind kind) {
  script_finding& finding = findings.emplace_back();
  finding.kind = kind;
  finding.line_number = check.line_number;
  finding.line = check.line;
  return finding;
}

// An empty line, a line of blanks and tabs, or a comment (a "#" first, after any blanks and
// tabs): skipped by script mode, as it seems to be, and so never a finding of its own.
bool is_quiet(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// True when `text` (what follows a keyword) is two words or more that start with letters, as a
// note written in plain words is.
bool reads_like_prose(std::string_view text) {
  std::size_t words = 0;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const char first = lower_case(text[at]);
    if (first < 'a' || first > 'z') return false;
    ++words;
    at = text.find(' ', at);
  }
  return words >= 2;
}

// The line written as meant when `text` is a number in C's hexadecimal form ("0x10", "-0X1f"):
// "KEYWORD $10". Empty otherwise.
std::string hexadecimal_as_meant(std::string_view keyword, std::string_view text) {
  std::string_view sign;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) sign = text.substr(0, 1);
  std::string_view rest = text.substr(sign.size());
  if (rest.size() < 3 || rest[0] != '0' || (rest[1] != 'x' && rest[1] != 'X')) return {};
  std::string_view digits = rest.substr(2);
  if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return {};
  return std::string(keyword) + " " + std::string(sign) + "$" + std::string(digits);
}

// Bytes that nothing shows: the tab and the line feed are left to the findings about words
// and line ends, where they matter.
bool is_control_byte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F;
}

// A quick test, eight bytes at a time, that lets most lines pass without looking at each byte:
// false when no byte lies below the blank or is DEL. A tab also makes it true.
bool may_hold_control_bytes(std::string_view line) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high_bits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + i, sizeof word);
    std::uint64_t del = word ^ (ones * 0x7F);
    // A high bit is left set only when some byte is below the blank, or zero after the xor
    // (DEL); which byte it is, the exact test below the quick one finds.
    if ((((word - ones * 0x20) & ~word) | ((del - ones) & ~del)) & high_bits) return true;
  }
  for (; i < line.size(); ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

bool equal_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_case(a[i]) != lower_case(b[i])) return false;
  }
  return true;
}

// The commands that line feeds inside the line glue into it: each part behind a line feed that
// would run a keyword as a line of its own, and does not run now.
std::vector<std::string> glued_commands(std::string_view line) {
  std::vector<std::string> commands;
  for (std::size_t feed = line.find('\n'); feed != std::string_view::npos;) {
    const std::size_t next = line.find('\n', feed + 1);
    std::string_view part =
        line.substr(feed + 1, next == std::string_view::npos ? next : next - feed - 1);
    if (find_keyword(split_script_line(part).command) != nullptr) commands.emplace_back(part);
    feed = next;
  }
  return commands;
}

// A line feed that ends no line: named where it hides commands, and on the first line that it
// changes, which also gives the fix. A comment that hides none is skipped as it seems to be.
void check_line_feeds(line_checker& check, bool quiet, std::vector<script_finding>& findings) {
  std::vector<std::string> commands = glued_commands(check.line);
  if (commands.empty() && (quiet || check.told_line_feeds)) return;
  script_finding& finding = add_finding(findings, check, finding_kind::lone_line_feed);
  finding.first_in_file = !check.told_line_feeds;
  finding.count = commands.size();
  if (commands.size() > glued_commands_quoted) commands.resize(glued_commands_quoted);
  finding.suggestions = std::move(commands);
  check.told_line_feeds = true;
}

// What the line reader dropped or let through: line feeds, long lines, control bytes. What it
// does to a comment or a blank line changes nothing, but for a line feed that hides a command.
void check_line_shape(line_checker& check, const line_facts& facts,
                      std::vector<script_finding>& findings) {
  const bool quiet = is_quiet(check.line);
  if (facts.lone_line_feed) check_line_feeds(check, quiet, findings);
  if (quiet) return;
  if (facts.length > max_line_length) {
    add_finding(findings, check, finding_kind::line_too_long).count = facts.length;
  }
  if (!may_hold_control_bytes(check.line)) return;
  std::size_t first = 0;
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < check.line.size(); ++i) {
    if (!is_control_byte(check.line[i])) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return;
  script_finding& finding = add_finding(findings, check, finding_kind::control_byte);
  finding.count = count;
  finding.column = first + 1;
  finding.byte = check.line[first];
}

// A first word that is no keyword: a tab where the blank should be, a keyword in other letter
// case, or a word near one.
void explain_unknown_word(const line_checker& check, std::string_view command,
                          std::vector<script_finding>& findings) {
  std::size_t tab = command.find('\t');
  std::string_view word = command.substr(0, tab);
  const operation* before_tab = tab != std::string_view::npos ? find_keyword(word) : nullptr;
  if (before_tab != nullptr) {
    script_finding& finding = add_finding(findings, check, finding_kind::tab_after_keyword);
    finding.keyword = before_tab->keyword;
    std::string_view line = check.line;
    std::size_t rest = line.find_first_not_of('\t', tab);
    std::string written(word);
    if (rest != std::string_view::npos) written.append(" ").append(line.substr(rest));
    finding.suggestions.push_back(written);
    return;
  }
  script_finding& finding = add_finding(findings, check, finding_kind::unknown_word);
  finding.subject = word;
  for (const operation& op : all_operations()) {
    if (equal_but_case(word, op.keyword)) {
      finding.kind = finding_kind::keyword_case;
      finding.suggestions = {std::string(op.keyword)};
      return;
    }
    // One slip away, letter case aside: a word further off is more likely no keyword at all.
    if (edit_distance(word, op.keyword, letter_case::ignored) <= 1) {
      finding.suggestions.emplace_back(op.keyword);
    }
  }
}

// The argument of a keyword that takes a number, read by script mode's own conversion.
void check_number(const line_checker& check, const operation& op, script_command parts,
                  std::vector<script_finding>& findings) {
  const bool blank_follows_keyword = parts.command.size() < check.line.size();
  std::string_view text = blank_follows_keyword ? argument_number_text(parts.argument) : "";
  number_text_reading reading = read_number_text(text);
  finding_kind kind = finding_kind::number_missing;
  std::string_view subject = text;
  switch (reading.verdict) {
    case number_text_verdict::number:
      if (low_16_bits(reading.value) == reading.value) return;
      kind = finding_kind::low_16_bits;
      break;
    case number_text_verdict::empty:
      kind = finding_kind::number_missing;
      break;
    case number_text_verdict::no_digits:
      kind = finding_kind::no_number;
      break;
    case number_text_verdict::text_follows:
      kind = finding_kind::text_after_number;
      subject = text.substr(reading.length);
      break;
    case number_text_verdict::out_of_range:
      kind = finding_kind::beyond_32_bits;
      break;
  }
  script_finding& finding = add_finding(findings, check, kind);
  finding.keyword = op.keyword;
  finding.subject = subject;
  finding.read_as = text_to_number(parts.argument);
  finding.reads_like_prose = reads_like_prose(text);
  if (kind != finding_kind::text_after_number) return;
  if (std::string meant = hexadecimal_as_meant(op.keyword, text); !meant.empty()) {
    finding.suggestions.push_back(std::move(meant));
  }
}

// What the words of the line do, split and compared as script mode does it.
void check_words(const line_checker& check, std::vector<script_finding>& findings) {
  std::string_view line = check.line;
  if (check.line_number == 1 && line.starts_with(utf8_byte_order_mark)) {
    // Behind the mark, a comment or nothing is skipped as it seems to be.
    if (!is_quiet(line.substr(utf8_byte_order_mark.size()))) {
      add_finding(findings, check, finding_kind::byte_order_mark);
    }
    return;
  }
  // Empty lines, lines of blanks and comments are skipped, as they seem to be.
  if (is_quiet(line)) return;
  if (line.front() == ' ' || line.front() == '\t') {
    add_finding(findings, check, finding_kind::starts_with_blank).byte = line[0];
    return;
  }
  script_command parts = split_script_line(line);
  const operation* chosen = find_keyword(parts.command);
  if (chosen == nullptr) {
    explain_unknown_word(check, parts.command, findings);
  } else if (chosen->number == needs_number::yes) {
    check_number(check, *chosen, parts, findings);
  } else if (parts.command.size() < line.size()) {
    std::string_view ignored = argument_number_text(parts.argument);
    if (ignored.empty()) return;
    script_finding& finding = add_finding(findings, check, finding_kind::text_ignored);
    finding.keyword = chosen->keyword;
    finding.subject = ignored;
    finding.reads_like_prose = reads_like_prose(ignored);
  }
}

// True when the words of the line up to its first line feed run as written: then all that is
// wrong with the line is the line feed, and its finding (with the fix of the line ends) says it
// all; a finding about the words would only tell again what the line feed glued to them.
bool runs_as_written_up_to_line_feed(const line_checker& check) {
  const std::size_t feed = check.line.find('\n');
  if (feed == std::string::npos) return false;  // behind the part of a long line that counts
  line_checker first_part = check;
  first_part.line.resize(feed);
  std::vector<script_finding> findings;
  check_words(first_part, findings);
  return findings.empty();
}

bool told_line_feed(const std::vector<script_finding>& findings, std::size_t from) {
  return std::any_of(
      findings.begin() + static_cast<std::ptrdiff_t>(from), findings.end(),
      [](const script_finding& finding) { return finding.kind == finding_kind::lone_line_feed; });
}

}  // namespace

void check_line(line_checker& checker, const line_facts& facts,
                std::vector<script_finding>& findings) {
  const std::size_t before = findings.size();
  check_line_shape(checker, facts, findings);
  if (told_line_feed(findings, before) && runs_as_written_up_to_line_feed(checker)) return;
  check_words(checker, findings);
}

void check_after_ctrl_z(const line_checker& checker, text_file& file,
                        bool last_line_ended_at_ctrl_z, std::vector<script_finding>& findings) {
  std::uint64_t left = skip_rest_of_file(file);
  if (left <= 1) return;  // nothing, or the Ctrl-Z alone
  std::uint32_t line_number = checker.line_number;
  if (!last_line_ended_at_ctrl_z) ++line_number;  // the Ctrl-Z starts a line of its own
  script_finding& finding = findings.emplace_back();
  finding.kind = finding_kind::bytes_after_ctrl_z;
  finding.line_number = line_number;
  finding.count = left - 1;
}

int start_script_check(script_check& check, const std::string& path) {
  return try_open_for_reading(check.file, path);
}

bool check_next_line(script_check& check, std::vector<script_finding>& findings) {
  if (at_end_of_file(check.file)) {
    check_after_ctrl_z(check.lines, check.file, check.last_line_ended_at_ctrl_z, findings);
    return false;
  }
  act_on_pending_signal();
  set_stop_place(++check.lines.line_number);
  line_facts facts;
  read_line(check.file, check.lines.line, facts);
  check.last_line_ended_at_ctrl_z = facts.end == line_end::ctrl_z;
  check_line(check.lines, facts, findings);
  return true;
}

void finish_script_check(script_check& check) {
  close_file(check.file);
}
