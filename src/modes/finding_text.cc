/*
 * Turns one finding of the script checker into a warning line. The finding's kind picks one of
 * three helpers, for the shape of a line, for skipped lines and for numbers, and each builds its
 * sentence from small pieces that quote script text, name control bytes or list suggestions.
 * Script text goes through those pieces so that a raw control byte does not reach the message. No
 * state is kept between calls: the result depends on the finding and the path alone.
 */
#include "modes/finding_text.h"

#include <cstdint>
#include <cstdio>

#include "runtime/number_text.h"
#include "runtime/text_file.h"

namespace {

// The longest line text that a finding quotes; longer ones are shortened with "...".
constexpr std::size_t quoted_length = 60;
// How much of a long line a finding quotes from before the place where it is cut.
constexpr std::size_t cut_context = 20;

// How a byte that shows nothing is written inside a quoted text.
std::string shown_byte(char c) {
  switch (c) {
    case '\0':
      return "<NUL>";
    case '\t':
      return "<TAB>";
    case '\n':
      return "<LF>";
    case '\x1B':
      return "<ESC>";
    case '\x7F':
      return "<DEL>";
    default:
      break;
  }
  // The cast matters where char is signed: a byte such as 0xC3 would be negative there and count
  // as a control byte. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
  if (static_cast<unsigned char>(c) >= 0x20) return std::string(1, c);
  // The code takes six characters and the closing zero, for example <0x01>, so eight bytes are
  // enough.
  char code[8];
  std::snprintf(code, sizeof code, "<0x%02X>", static_cast<unsigned>(c));
  return code;
}

std::string shown(std::string_view text) {
  std::string out;
  for (char c : text) out += shown_byte(c);
  return out;
}

// `text` in double quotes, its control bytes named, shortened when it is long.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  // Length is measured on the raw text: 61 characters become the first 57 and "...", which makes
  // 60. Cutting before the bytes are named keeps a name such as <TAB> whole, though the result can
  // then be longer than 60.
  if (text.size() > quoted_length) {
    out += shown(text.substr(0, quoted_length - 3));
    out += "...";
  } else {
    out += shown(text);
  }
  out += '"';
  return out;
}

std::string number(std::uint64_t n) {
  std::string out;
  // The cast keeps the value for anything below 2^63, which covers byte counts and columns.
  append_decimal(out, static_cast<std::int64_t>(n));
  return out;
}

// "(did you mean "a", "b" or "c"?)", or nothing without suggestions.
std::string did_you_mean(const script_finding& finding) {
  if (finding.suggestions.empty()) return "";
  std::string out = " (did you mean ";
  for (std::size_t i = 0; i < finding.suggestions.size(); ++i) {
    // The last suggestion is joined with "or" and earlier ones with a comma. With three, i = 1
    // adds the comma and i = 2 the "or"; with two, only the "or" appears.
    if (i > 0) out += i + 1 == finding.suggestions.size() ? " or " : ", ";
    out += quoted(finding.suggestions[i]);
  }
  return out + "?)";
}

// "a blank follows it", or the text that follows, quoted.
std::string what_follows(std::string_view text) {
  // Blanks alone are described in words, since a quoted run of them is hard to read or count.
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return text.size() == 1 ? "a blank follows it" : "blanks follow it";
  }
  return quoted(text) + " follows it";
}

// A file name as the shell takes it: quoted when it holds anything but plain characters.
std::string shell_word(std::string_view path) {
  // An empty path fails this test on purpose: it has to come out as a pair of quotes, or the shell
  // would see no word at all.
  if (!path.empty() && path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789._/+-") == std::string_view::npos) {
    return std::string(path);
  }
  std::string out = "'";
  for (char c : path) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
      // added and the quoting opened again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

// Opens the messages about lines that still run, with the number actually used, and ends in a
// colon so that the caller adds only the reason.
std::string read_as(const script_finding& finding) {
  std::string out = quoted(finding.line) + " is read as " + std::string(finding.keyword) + " ";
  append_decimal(out, finding.read_as);
  return out + ": ";
}

std::string skipped(const script_finding& finding) {
  return quoted(finding.line) + " is skipped: ";
}

std::string line_shape_message(const script_finding& finding, std::string_view script_path) {
  switch (finding.kind) {
    case finding_kind::lone_line_feed:
      return quoted(finding.line) +
             " holds a line feed without a carriage return, which does not end a line: script "
             "lines end with CR LF (to convert: sed -i 's/\\r*$/\\r/' " +
             shell_word(script_path) + ")";
    case finding_kind::bytes_after_ctrl_z:
      return "a Ctrl-Z ends the script here: the " + number(finding.count) +
             (finding.count == 1 ? " byte behind it is ignored" : " bytes behind it are ignored");
    case finding_kind::control_byte:
      return quoted(finding.line) + " holds " +
             (finding.count == 1 ? std::string("a control byte, ")
                                 : number(finding.count) + " control bytes, the first ") +
             shown_byte(finding.byte) + " at column " + number(finding.column) +
             ", which script mode reads as part of the line";
    case finding_kind::line_too_long:
      // The quoted tail shows where the cut falls. It takes the last cut_context characters of
      // finding.line, which must hold at least that many, or substr throws.
      return "the line has " + number(finding.count) + " characters: only the first " +
             number(max_line_length) + " count, so it is cut after column " +
             number(max_line_length) + " (\"..." +
             shown(std::string_view(finding.line).substr(finding.line.size() - cut_context)) +
             "\") and the rest is passed over";
    default:
      return "";
  }
}

std::string skipped_message(const script_finding& finding) {
  switch (finding.kind) {
    case finding_kind::byte_order_mark:
      // The byte order mark is three bytes long in UTF-8. It is left out of the quotation because
      // it would be invisible there; the line must hold those three bytes.
      return quoted(std::string_view(finding.line).substr(3)) +
             " is skipped: the script starts with a UTF-8 byte order mark, which is read as "
             "part of the first word (save the script without one)";
    case finding_kind::starts_with_blank:
      return skipped(finding) + "the line starts with a " +
             (finding.byte == '\t' ? "tab" : "blank") + ", and the keyword must start it";
    case finding_kind::tab_after_keyword:
      return skipped(finding) + "only a blank may follow the keyword " + quoted(finding.keyword) +
             ", not a tab" + did_you_mean(finding);
    case finding_kind::keyword_case:
      return skipped(finding) + "keywords are case-sensitive" + did_you_mean(finding);
    case finding_kind::unknown_word:
      return skipped(finding) +
             (finding.subject == finding.line ? std::string("it is no keyword")
                                              : quoted(finding.subject) + " is no keyword") +
             did_you_mean(finding);
    default:
      return "";
  }
}

std::string number_message(const script_finding& finding) {
  switch (finding.kind) {
    case finding_kind::number_missing:
      return read_as(finding) + "no number follows the keyword";
    case finding_kind::text_after_number:
      return read_as(finding) + "the number must end the line (" + what_follows(finding.subject) +
             ")";
    case finding_kind::no_number:
      return read_as(finding) + quoted(finding.subject) + " is no number";
    case finding_kind::beyond_32_bits:
      return read_as(finding) + "the number is beyond the 32-bit range";
    case finding_kind::low_16_bits:
      // For example, 70000 is 65536 + 4464, so its low 16 bits give 4464.
      return read_as(finding) + "only the low 16 bits of " + finding.subject + " count";
    case finding_kind::text_ignored:
      return quoted(finding.line) + " runs " + std::string(finding.keyword) +
             ": the keyword takes no number, and " + quoted(finding.subject) + " is ignored";
    default:
      return "";
  }
}

}  // namespace

std::string finding_message(const script_finding& finding, std::string_view script_path) {
  // There is no default here, so a compiler that checks switches over enumerations can point out a
  // kind left unlisted. A new kind needs a case both here and in the helper it is sent to, whose
  // default returns an empty text.
  switch (finding.kind) {
    case finding_kind::lone_line_feed:
    case finding_kind::bytes_after_ctrl_z:
    case finding_kind::control_byte:
    case finding_kind::line_too_long:
      return line_shape_message(finding, script_path);
    case finding_kind::byte_order_mark:
    case finding_kind::starts_with_blank:
    case finding_kind::tab_after_keyword:
    case finding_kind::keyword_case:
    case finding_kind::unknown_word:
      return skipped_message(finding);
    case finding_kind::number_missing:
    case finding_kind::text_after_number:
    case finding_kind::no_number:
    case finding_kind::beyond_32_bits:
    case finding_kind::low_16_bits:
    case finding_kind::text_ignored:
      return number_message(finding);
  }
  return "";
}

std::string finding_line(const script_finding& finding, std::string_view script_path) {
  // The path goes in as it stands, without the shell quoting used in the conversion hint, because
  // here it names a file and is not part of a command.
  std::string out(script_path);
  out += ':';
  append_decimal(out, finding.line_number);
  out += ": warning: ";
  out += finding_message(finding, script_path);
  return out;
}
