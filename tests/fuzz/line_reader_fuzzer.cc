// Fuzz target: the script file reader, the split of a line and the number conversions, held
// to the plain reading of their rules for any bytes at all.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "modes/operations/script_command.h"
#include "runtime/number_text.h"
#include "runtime/text_file.h"
#include "script_model.h"

namespace {

// Aborts with both sides shown when the program and the model disagree.
void expect(bool agree, const char* what, std::string_view text) {
  if (agree) return;
  std::fprintf(stderr, "fuzz: %s differs for %zu bytes: \"%.*s\"\n", what, text.size(),
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// The program's whole-text conversion, or nothing when it refuses the text.
std::optional<std::int32_t> program_number_text(std::string_view text) {
  std::int32_t number = 12345;  // must stay untouched on a refusal
  if (!parse_number_text(text, number)) {
    expect(number == 12345, "a refused number text changed the number", text);
    return std::nullopt;
  }
  return number;
}

void check_numbers(std::string_view text) {
  expect(program_number_text(text) == model::number_text(text), "parse_number_text", text);
  expect(text_to_number(text) == model::argument_number(text), "text_to_number", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_fuzz_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static memory_file script;
  script.fill(bytes);

  std::vector<std::string> wanted = model::script_lines(bytes);
  text_file file;
  open_for_reading(file, script.path());
  std::string line;
  std::size_t count = 0;
  while (!at_end_of_file(file)) {
    read_line(file, line);
    expect(count < wanted.size(), "the number of lines", bytes);
    expect(line == wanted[count], "a line", line);
    ++count;
    script_command parts = split_script_line(line);
    std::size_t blank = line.find(' ');
    std::string_view whole = line;
    expect(parts.command == (blank == std::string::npos ? whole : whole.substr(0, blank)),
           "the command text", line);
    expect(parts.argument == (blank == std::string::npos ? whole : whole.substr(blank + 1)),
           "the argument text", line);
    check_numbers(parts.argument);
  }
  expect(count == wanted.size(), "the number of lines", bytes);
  close_file(file);
  // The conversions also on the raw bytes, which may hold anything.
  check_numbers(bytes.substr(0, 512));
  return 0;
}
