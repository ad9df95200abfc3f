/*
 * Appends to the caller's string without clearing it: plain runs are copied whole, and a byte that
 * breaks a run goes through the single-byte function.
 */
#include "runtime/shown_text.h"

#include <cstdio>

void append_shown_byte(std::string& out, char c) {
  switch (c) {
    case '\0':
      out += "<NUL>";
      return;
    case '\t':
      out += "<TAB>";
      return;
    case '\n':
      out += "<LF>";
      return;
    case '\x1B':
      out += "<ESC>";
      return;
    case '\x7F':
      out += "<DEL>";
      return;
    default:
      break;
  }
  if (shows_itself(c)) {
    out += c;
    return;
  }
  char code[8];
  // Only 0x01 to 0x1F get here, so the cast cannot sign-extend; 0x07 gives "<0x07>", six
  // characters plus the null.
  std::snprintf(code, sizeof code, "<0x%02X>", static_cast<unsigned>(c));
  out += code;
}

void append_shown_text(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t run = i;
    while (run < text.size() && shows_itself(text[run])) ++run;
    // Appends nothing when two named bytes are adjacent.
    out.append(text.substr(i, run - i));
    if (run == text.size()) return;
    append_shown_byte(out, text[run]);
    i = run + 1;
  }
}
