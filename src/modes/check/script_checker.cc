#include "modes/check/script_checker.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "modes/operations.h"
#include "modes/script_driver.h"
#include "runtime/number_text.h"
#include "runtime/signals.h"
#include "runtime/stops.h"

namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// A finding about the current line; the caller fills in what its kind needs.
script_finding& add_finding(std::vector<script_finding>& findings, const script_check& check,
                            finding_kind kind) {
  script_finding& finding = findings.emplace_back();
  finding.kind = kind;
  finding.line_number = check.line_number;
  finding.line = check.line;
  return finding;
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

char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_case(a[i]) != lower_case(b[i])) return false;
  }
  return true;
}

// True when one character put in, left out, changed or swapped with its neighbour turns `a`
// into `b`, letter case aside.
bool one_edit_apart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && lower_case(a[i]) == lower_case(b[i])) ++i;
  if (i == a.size()) return true;  // at most one character more at the end
  if (a.size() < b.size()) return equal_but_case(a.substr(i), b.substr(i + 1));
  if (equal_but_case(a.substr(i + 1), b.substr(i + 1))) return true;
  return i + 1 < a.size() && lower_case(a[i]) == lower_case(b[i + 1]) &&
         lower_case(a[i + 1]) == lower_case(b[i]) &&
         equal_but_case(a.substr(i + 2), b.substr(i + 2));
}

// What the line reader dropped or let through: line feeds, long lines, control bytes.
void check_line_shape(script_check& check, const line_facts& facts,
                      std::vector<script_finding>& findings) {
  if (facts.lone_line_feed && !check.told_line_feeds) {
    check.told_line_feeds = true;
    add_finding(findings, check, finding_kind::lone_line_feed);
  }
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
void explain_unknown_word(const script_check& check, std::string_view command,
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
    if (one_edit_apart(word, op.keyword)) finding.suggestions.emplace_back(op.keyword);
  }
}

// The argument of a keyword that takes a number, read by script mode's own conversion.
void check_number(const script_check& check, const operation& op, script_command parts,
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
}

// What the words of the line do, split and compared as script mode does it.
void check_words(const script_check& check, std::vector<script_finding>& findings) {
  std::string_view line = check.line;
  if (check.line_number == 1 && line.starts_with(utf8_byte_order_mark)) {
    add_finding(findings, check, finding_kind::byte_order_mark);
    return;
  }
  // Empty lines, lines of blanks and comments are skipped, as they seem to be.
  if (line.empty() || line.front() == '#') return;
  if (line.front() == ' ' || line.front() == '\t') {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return;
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
  }
}

// The bytes behind the Ctrl-Z that ended the script, if any.
void check_end(script_check& check, std::vector<script_finding>& findings) {
  std::uint64_t left = skip_rest_of_file(check.file);
  if (left <= 1) return;  // nothing, or the Ctrl-Z alone
  std::uint32_t line_number = check.line_number;
  if (!check.last_line_ended_at_ctrl_z) ++line_number;  // the Ctrl-Z starts a line of its own
  script_finding& finding = findings.emplace_back();
  finding.kind = finding_kind::bytes_after_ctrl_z;
  finding.line_number = line_number;
  finding.count = left - 1;
}

}  // namespace

int start_script_check(script_check& check, const std::string& path) {
  return try_open_for_reading(check.file, path);
}

bool check_next_line(script_check& check, std::vector<script_finding>& findings) {
  if (at_end_of_file(check.file)) {
    check_end(check, findings);
    return false;
  }
  act_on_pending_signal();
  set_stop_place(++check.line_number);
  line_facts facts;
  read_line(check.file, check.line, facts);
  check.last_line_ended_at_ctrl_z = facts.end == line_end::ctrl_z;
  check_line_shape(check, facts, findings);
  check_words(check, findings);
  return true;
}

void finish_script_check(script_check& check) {
  close_file(check.file);
}
