/*
 * Maps a word from the command line to the function that answers it, and holds the help text
 * printed for it. One constant table ties each option's name and optional alias to its usage lines
 * and to a handler; the handlers share one signature, so a caller can run whichever row it found
 * without knowing the option. The rows keep views of the usage arrays, not copies, and everything
 * has static storage, so spans and pointers handed out stay valid for the whole run.
 */
#include "app/command_table.h"

#include <array>

#include "app/check_command.h"
#include "app/grade_class_command.h"
#include "app/grade_command.h"
#include "app/quiz_command.h"
#include "app/usage.h"
#include "app/workbench_command.h"

namespace {

// Each line short enough for an 80-column terminal; the explanation starts in column 34.
constexpr std::string_view check_usage[] = {
    "       bstbench --check SCRIPT... check each SCRIPT, run nothing: name each",
    "                                 line that will not do what it seems (exit",
    "                                 status 0 none, 1 some, 2 a script unreadable)",
};

// The defaults named here (10 adds, 3 deletions, the classic rule) are plain text, tied by nothing
// to the code that reads the options, so a changed default has to be changed here by hand as well.
constexpr std::string_view quiz_usage[] = {
    "       bstbench --quiz [--seed N|A-B] [--values K] [--deletions D] [--answers]",
    "                [--sheet] [--worksheet PATH.tex] [--out DIR]",
    "                [--rule classic|predecessor|successor]",
    "                                 write an exercise: a script of K adds (default",
    "                                 10) of distinct values from -99 to 99, D",
    "                                 deletions (default 3) and questions; seed N",
    "                                 makes the same one again (without --seed one",
    "                                 is chosen and shown); --answers writes its",
    "                                 answer file instead, --sheet its answer sheet",
    "                                 (both: the key's sheet), --worksheet a LaTeX",
    "                                 worksheet to print (with --answers its key);",
    "                                 seeds A to B: a page each, or a file each in",
    "                                 DIR (--out); --rule: how del fills a place",
    "                                 (see BSTBENCH_DELETE; default classic)",
};

constexpr std::string_view grade_usage[] = {
    "       bstbench --grade SCRIPT ANSWERS",
    "                                 mark ANSWERS (a sheet, or one line per command",
    "                                 of SCRIPT, an empty one for no answer) against",
    "                                 what SCRIPT gives, deleting by the rule its",
    "                                 header names (exit status 0 all right, 1 some",
    "                                 wrong, 2 a file unreadable)",
};

constexpr std::string_view grade_class_usage[] = {
    "       bstbench --grade-class ANSWERS... [--csv PATH]",
    "                                 mark each answer sheet (files, or folders of",
    "                                 them) against the exercise its first line",
    "                                 names; a line per sheet, a summary, and with",
    "                                 --csv a table (exit status 0 all right, 1 not,",
    "                                 2 no sheet marked)",
};

constexpr std::string_view workbench_usage[] = {
    "       bstbench --workbench PATH.html",
    "                                 write the workbench page: one HTML file that",
    "                                 runs this program's tree, script lines, steps",
    "                                 and exercises in a browser, offline",
};

constexpr std::string_view help_usage[] = {
    "       bstbench --help | -h      show this text",
};

constexpr std::string_view version_usage[] = {
    "       bstbench --version        show the name, version and licence",
};

// The array takes its length from the rows listed, so a new row needs no count changed. Its usage
// array must stand above it. An empty alias means the option has no second name.
constexpr std::array rows = {
    command_row{"--check", "", check_usage, check_scripts},
    command_row{"--quiz", "", quiz_usage, make_quiz_command},
    command_row{"--grade", "", grade_usage, grade_answers},
    command_row{"--grade-class", "", grade_class_usage, grade_class},
    command_row{"--workbench", "", workbench_usage, write_workbench_page},
    command_row{"--help", "-h", help_usage, show_usage},
    command_row{"--version", "", version_usage, show_version},
};

}  // namespace

std::span<const command_row> command_rows() {
  return rows;
}

const command_row* find_command(std::string_view first) {
  // Must come before the loop: an empty word equals an empty alias, so without this line "" would
  // find the "--check" row.
  if (first.empty()) return nullptr;
  for (const command_row& row : rows) {
    // Whole words are compared, so "--grade-class" does not stop at the "--grade" row, and "-h"
    // reaches the "--help" row by its alias. The loop variable is a reference, so the address
    // returned is that of the table's own row.
    if (first == row.name || first == row.alias) return &row;
  }
  return nullptr;
}
