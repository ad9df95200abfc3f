// What the script checker finds: the lines of a script that will not do what they seem to.
// Findings are plain data; finding_text.h turns them into the words the user reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class finding_kind {
  // How the file is cut into lines.
  lone_line_feed,      // a line feed that ends no line: `suggestions` holds the commands it
                       // glues into the line (`count` of them), `first_in_file` asks for the fix
  bytes_after_ctrl_z,  // `count` bytes behind the Ctrl-Z that ends the script
  byte_order_mark,     // a UTF-8 byte order mark makes the first line a skipped one
  control_byte,        // `count` control bytes, the first `byte` at `column`
  line_too_long,       // the line has `count` characters; only the first 255 count
  // Lines that are skipped.
  starts_with_blank,  // `byte` (a blank or a tab) comes before the keyword
  tab_after_keyword,  // `keyword` is followed by a tab; `suggestions` holds the line with a blank
  keyword_case,       // `subject` is a keyword in another letter case, `suggestions` holds it
  unknown_word,       // `subject` is no keyword; `suggestions` holds those one edit away
  // Numbers that are not what they seem: the line runs `keyword` with `read_as`.
  number_missing,     // no number follows the keyword
  text_after_number,  // `subject` follows the number text
  no_number,          // `subject` is no number text
  beyond_32_bits,     // `subject` is a number beyond the 32-bit range
  low_16_bits,        // `subject` is a number whose low 16 bits differ from it
  // `suggestions` may hold the line written as meant ("$10" for "0x10"); `reads_like_prose`
  // tells that the text behind the keyword is words, as a note would be.
  // A keyword that takes no number runs, and `subject` behind it is ignored.
  text_ignored,
};

struct script_finding {
  finding_kind kind = finding_kind::unknown_word;
  std::uint32_t line_number = 0;
  std::string line;  // the line as script mode reads it (at most 255 characters)
  std::string_view keyword;
  std::string subject;
  std::vector<std::string> suggestions;
  std::int16_t read_as = 0;
  std::uint64_t count = 0;
  std::size_t column = 0;  // counted from 1
  char byte = 0;
  bool first_in_file = false;     // lone_line_feed: the first in the script, which gives the fix
  bool reads_like_prose = false;  // the line runs a keyword, and words follow it
};
