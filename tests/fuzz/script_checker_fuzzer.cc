// Fuzz target: the script checker on any bytes at all. It must see the lines that the plain
// reading of the rules sees, and name what a line does exactly when the line does not do what
// it seems: a line that runs as written, an empty line, a line of blanks and a comment get no
// finding about their words, every other line gets one. Findings about the bytes of a line
// (line feeds, control bytes, length) may come on any line. Every finding is one line of text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "modes/check/finding_text.h"
#include "modes/check/script_checker.h"
#include "script_model.h"

namespace {

constexpr std::array<std::string_view, 4> number_keywords = {"add", "level", "del", "find"};
constexpr std::array<std::string_view, 5> plain_keywords = {"clear", "LKP", "KLP", "deep", "paint"};

void expect(bool holds, const char* what, std::string_view line) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s: \"%.*s\"\n", what, static_cast<int>(line.size()), line.data());
  std::abort();
}

// An empty line, a line of blanks and tabs, or a comment: skipped, as it seems to be.
bool seems_to_do_nothing(std::string_view line) {
  std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// A keyword alone or with blanks behind it, or a keyword that takes a number, blanks and a
// number text whose value has 16 bits.
bool runs_as_written(std::string_view line) {
  for (std::string_view keyword : plain_keywords) {
    if (line.starts_with(keyword) &&
        line.find_first_not_of(' ', keyword.size()) == std::string_view::npos) {
      return true;
    }
  }
  for (std::string_view keyword : number_keywords) {
    if (!line.starts_with(keyword) || line.size() == keyword.size() ||
        line[keyword.size()] != ' ') {
      continue;
    }
    std::string_view rest = line.substr(keyword.size());
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    auto number = model::number_text(rest.substr(start));
    return number && *number >= -32768 && *number <= 32767;
  }
  return false;
}

bool is_about_the_bytes(finding_kind kind) {
  return kind == finding_kind::lone_line_feed || kind == finding_kind::control_byte ||
         kind == finding_kind::line_too_long || kind == finding_kind::bytes_after_ctrl_z;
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
  std::vector<std::string> lines = model::script_lines(bytes);

  script_check check;
  expect(start_script_check(check, script.path()) == 0, "the script did not open", bytes);
  std::vector<script_finding> findings;
  std::string text;
  std::size_t count = 0;
  for (bool more = true; more;) {
    more = check_next_line(check, findings);
    if (more) {
      expect(count < lines.size(), "the checker read a line more than the model", bytes);
      expect(check.lines.line == lines[count], "the checker read another line", check.lines.line);
      ++count;
    }
    bool about_words = std::any_of(findings.begin(), findings.end(), [](const auto& finding) {
      return !is_about_the_bytes(finding.kind);
    });
    if (more) {
      const std::string& line = lines[count - 1];
      // Behind a byte order mark only a comment or nothing does what it seems.
      auto does_what_it_seems = [&](std::string_view text) {
        return (count == 1 && text.starts_with("\xEF\xBB\xBF"))
                   ? seems_to_do_nothing(text.substr(3))
                   : seems_to_do_nothing(text) || runs_as_written(text);
      };
      bool quiet = does_what_it_seems(line);
      // A line glued to the next by a lone line feed, whose words up to that line feed run as
      // written, is explained by the line feed's finding alone.
      const std::size_t feed = line.find('\n');
      bool told_feed = std::any_of(findings.begin(), findings.end(), [](const auto& finding) {
        return finding.kind == finding_kind::lone_line_feed;
      });
      bool explained = about_words || (told_feed && feed != std::string::npos &&
                                       does_what_it_seems(std::string_view(line).substr(0, feed)));
      expect(quiet ? !about_words : explained,
             quiet ? "a finding about a line that does what it seems"
                   : "no finding about a line that does not",
             line);
    }
    for (const script_finding& finding : findings) {
      text.clear();
      append_finding_line(text, finding, script.path());
      expect(std::none_of(text.begin(), text.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
             "a finding that is not one line of text", text);
    }
    findings.clear();
  }
  expect(count == lines.size(), "the checker read fewer lines than the model", bytes);
  finish_script_check(check);
  return 0;
}
