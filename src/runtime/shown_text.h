// Text from a script shown where a person reads it (a finding of --check, a frame's caption, a
// picture file): the bytes that show nothing, or that a terminal would act on, are named in
// angle brackets ("<ESC>", "<LF>", "<0x07>"), so that none reaches a file or a terminal raw.
#pragma once

#include <string>
#include <string_view>

// True for a byte that shows itself: neither a control byte (0x00 to 0x1F) nor DEL.
inline bool shows_itself(char c) {
  return static_cast<unsigned char>(c) >= 0x20 && c != '\x7F';
}

// Appends `c`, or its name when it is a byte that shows nothing: <NUL>, <TAB>, <LF>, <ESC>,
// <DEL>, and <0xNN> for the other control bytes.
void append_shown_byte(std::string& out, char c);

// Appends `text` with each byte that shows nothing named as append_shown_byte names it; runs of
// plain text go in whole.
void append_shown_text(std::string& out, std::string_view text);
