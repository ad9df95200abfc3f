/*
 * Puts one script finding into words as a single line of text. The entry point writes the place
 * and "warning: ", then picks by kind one of three builders: for how the line was cut, for skipped
 * lines, and for what follows the keyword. The builders and their helpers append to the same
 * string from left to right, so the order of calls is the order of the words. Nothing is kept
 * between findings, and the kind decides which fields of a finding are read.
 */
#include "modes/check/finding_text.h"

#include <cstdint>

#include "runtime/number_text.h"
#include "runtime/shown_text.h"
#include "runtime/text_file.h"

namespace {

// The longest line text that a finding quotes; longer ones are shortened with "...".
constexpr std::size_t quoted_length = 60;
// How much of a long line a finding quotes from before the place where it is cut.
constexpr std::size_t cut_context = 20;

// `text` in double quotes, its control bytes named, shortened when it is long.
void add_quoted(std::string& out, std::string_view text) {
  out += '"';
  // The length is measured before control bytes are named. A text of 60 bytes is quoted whole; one
  // of 61 keeps its first 57, so that the dots bring it back to 60.
  if (text.size() > quoted_length) {
    append_shown_text(out, text.substr(0, quoted_length - 3));
    out += "...";
  } else {
    append_shown_text(out, text);
  }
  out += '"';
}

void add_number(std::string& out, std::uint64_t n) {
  append_decimal(out, static_cast<std::int64_t>(n));
}

// " (did you mean "a", "b" or "c"?)", or nothing without suggestions.
void add_did_you_mean(std::string& out, const script_finding& finding) {
  if (finding.suggestions.empty()) return;
  out += " (did you mean ";
  for (std::size_t i = 0; i < finding.suggestions.size(); ++i) {
    // " or " goes before the last suggestion only: three give "a", "b" or "c", two give "a" or
    // "b".
    if (i > 0) out += i + 1 == finding.suggestions.size() ? " or " : ", ";
    add_quoted(out, finding.suggestions[i]);
  }
  out += "?)";
}

// "a blank follows it", or the text that follows, quoted.
void add_what_follows(std::string& out, std::string_view text) {
  // An empty text would end up here too and read as "blanks follow it", so the caller must pass at
  // least one character. A tab is not a blank here and gets quoted.
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    out += text.size() == 1 ? "a blank follows it" : "blanks follow it";
    return;
  }
  add_quoted(out, text);
  out += " follows it";
}

// " (to write a note, start the line with #)" for a line whose words read like one.
void add_note_hint(std::string& out, const script_finding& finding) {
  if (finding.reads_like_prose) out += " (to write a note, start the line with #)";
}

// The commands a line feed keeps from running: ", so "a", "b" and 2 more do not run".
void add_glued_commands(std::string& out, const script_finding& finding) {
  if (finding.count == 0) return;
  out += ", so ";
  const std::size_t quoted = finding.suggestions.size();
  // `count` covers all the glued commands, `suggestions` only the few to quote. `count` must not
  // be the smaller one, or this unsigned subtraction wraps round. With 5 commands and 3 quoted,
  // `more` is 2.
  const std::uint64_t more = finding.count - quoted;
  for (std::size_t i = 0; i < quoted; ++i) {
    // When a rest is counted, the "and" belongs before its number, so the quoted commands are
    // parted by commas alone.
    if (i > 0) out += i + 1 == quoted && more == 0 ? " and " : ", ";
    add_quoted(out, finding.suggestions[i]);
  }
  if (more > 0) {
    out += " and ";
    add_number(out, more);
    out += " more";
  }
  out += finding.count == 1 ? " does not run" : " do not run";
}

// "LINE is read as KEYWORD N: "
void add_read_as(std::string& out, const script_finding& finding) {
  add_quoted(out, finding.line);
  out += " is read as ";
  out += finding.keyword;
  out += ' ';
  append_decimal(out, finding.read_as);
  out += ": ";
}

// "LINE is skipped: "
void add_skipped(std::string& out, const script_finding& finding) {
  add_quoted(out, finding.line);
  out += " is skipped: ";
}

void add_line_shape_message(std::string& out, const script_finding& finding,
                            std::string_view script_path) {
  switch (finding.kind) {
    case finding_kind::lone_line_feed:
      add_quoted(out, finding.line);
      out += " holds a line feed without a carriage return, which does not end a line";
      add_glued_commands(out, finding);
      // Only the first such finding in a script carries the fix, since one run of the command
      // converts the whole file. The sed pattern replaces any run of carriage returns at the line
      // end, even an empty one, with a single one, so lines that already end with CR LF stay as
      // they are.
      if (!finding.first_in_file) return;
      out += ": script lines end with CR LF (to convert: sed -i 's/\\r*$/\\r/' ";
      append_shell_word(out, script_path);
      out += ')';
      return;
    case finding_kind::bytes_after_ctrl_z:
      out += "a Ctrl-Z ends the script here: the ";
      add_number(out, finding.count);
      out += finding.count == 1 ? " byte behind it is ignored" : " bytes behind it are ignored";
      return;
    case finding_kind::control_byte:
      add_quoted(out, finding.line);
      if (finding.count == 1) {
        out += " holds a control byte, ";
      } else {
        out += " holds ";
        add_number(out, finding.count);
        out += " control bytes, the first ";
      }
      // Both branches stop in mid-sentence, so the byte and its column complete either one.
      append_shown_byte(out, finding.byte);
      out += " at column ";
      add_number(out, finding.column);
      out += ", which script mode reads as part of the line";
      return;
    case finding_kind::line_too_long:
      out += "the line has ";
      add_number(out, finding.count);
      out += " characters: only the first ";
      add_number(out, max_line_length);
      out += " count, so it is cut after column ";
      add_number(out, max_line_length);
      out += " (\"...";
      // `line` holds the part that counts, so its last 20 characters are those just before the
      // cut. It must have at least 20, or the subtraction wraps round and substr throws; a line
      // cut at `max_line_length` has them.
      append_shown_text(out,
                        std::string_view(finding.line).substr(finding.line.size() - cut_context));
      out += "\") and the rest is passed over";
      return;
    default:
      return;
  }
}

void add_skipped_message(std::string& out, const script_finding& finding,
                         std::string_view script_path) {
  switch (finding.kind) {
    case finding_kind::byte_order_mark:
      // Drops the three bytes of the mark, so the quote starts with the text that the user sees.
      // The checker reports this kind only for a line that starts with the mark, so substr stays
      // in range.
      add_quoted(out, std::string_view(finding.line).substr(3));
      out +=
          " is skipped: the script starts with a UTF-8 byte order mark, which is read as part "
          "of the first word (to remove it: sed -i '1s/^\\xEF\\xBB\\xBF//' ";
      append_shell_word(out, script_path);
      out += ')';
      return;
    case finding_kind::starts_with_blank:
      add_skipped(out, finding);
      out += finding.byte == '\t' ? "the line starts with a tab" : "the line starts with a blank";
      out += ", and the keyword must start it";
      return;
    case finding_kind::tab_after_keyword:
      add_skipped(out, finding);
      out += "only a blank may follow the keyword ";
      add_quoted(out, finding.keyword);
      out += ", not a tab";
      add_did_you_mean(out, finding);
      return;
    case finding_kind::keyword_case:
      add_skipped(out, finding);
      out += "keywords are case-sensitive";
      add_did_you_mean(out, finding);
      return;
    case finding_kind::unknown_word:
      add_skipped(out, finding);
      // Avoids quoting the same text twice: a line "ad" gives "it is no keyword", while "ad 5"
      // quotes "ad" again to tell which word is meant.
      if (finding.subject == finding.line) {
        out += "it is no keyword";
      } else {
        add_quoted(out, finding.subject);
        out += " is no keyword";
      }
      add_did_you_mean(out, finding);
      return;
    default:
      return;
  }
}

void add_number_message(std::string& out, const script_finding& finding) {
  switch (finding.kind) {
    case finding_kind::number_missing:
      add_read_as(out, finding);
      out += "no number follows the keyword";
      return;
    case finding_kind::text_after_number:
      add_read_as(out, finding);
      out += "the number must end the line (";
      add_what_follows(out, finding.subject);
      out += ')';
      // There is a suggestion here only for a number in C's hexadecimal form: "add 0x10" gets "add
      // $10".
      add_did_you_mean(out, finding);
      return;
    case finding_kind::no_number:
      add_read_as(out, finding);
      add_quoted(out, finding.subject);
      out += " is no number";
      add_note_hint(out, finding);
      return;
    case finding_kind::beyond_32_bits:
      add_read_as(out, finding);
      out += "the number is beyond the 32-bit range";
      return;
    // For example, 70000 is 65536 too much for 16 bits, which leaves 4464.
    case finding_kind::low_16_bits:
      add_read_as(out, finding);
      out += "only the low 16 bits of ";
      out += finding.subject;
      out += " count (numbers run from -32768 to 32767)";
      return;
    // Unlike the kinds above, the keyword runs as it would alone, so no number is shown as read.
    case finding_kind::text_ignored:
      add_quoted(out, finding.line);
      out += " runs ";
      out += finding.keyword;
      out += ": the keyword takes no number, and ";
      add_quoted(out, finding.subject);
      out += " is ignored";
      add_note_hint(out, finding);
      return;
    default:
      return;
  }
}

}  // namespace

void append_shell_word(std::string& out, std::string_view path) {
  constexpr std::string_view plain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._/+-";
  // An empty path must take the quoted way and become '', or the word would vanish from the
  // command.
  if (!path.empty() && path.find_first_not_of(plain) == std::string_view::npos) {
    out += path;
    return;
  }
  out += '\'';
  for (char c : path) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes in the shell, so the quoting is closed, an
      // escaped quote added, and the quoting opened again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
}

void append_finding_line(std::string& out, const script_finding& finding,
                         std::string_view script_path) {
  // The path stands here as given, without shell quoting, because editors take it as a file name.
  out += script_path;
  out += ':';
  append_decimal(out, finding.line_number);
  out += ": warning: ";
  // Names the kinds one by one without a default, so that a compiler can warn about a new kind
  // left out. Such a kind needs a case here and in its builder, whose default adds nothing and
  // would end the line after "warning: ".
  switch (finding.kind) {
    case finding_kind::lone_line_feed:
    case finding_kind::bytes_after_ctrl_z:
    case finding_kind::control_byte:
    case finding_kind::line_too_long:
      add_line_shape_message(out, finding, script_path);
      return;
    case finding_kind::byte_order_mark:
    case finding_kind::starts_with_blank:
    case finding_kind::tab_after_keyword:
    case finding_kind::keyword_case:
    case finding_kind::unknown_word:
      add_skipped_message(out, finding, script_path);
      return;
    case finding_kind::number_missing:
    case finding_kind::text_after_number:
    case finding_kind::no_number:
    case finding_kind::beyond_32_bits:
    case finding_kind::low_16_bits:
    case finding_kind::text_ignored:
      add_number_message(out, finding);
      return;
  }
}
