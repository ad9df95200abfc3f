/*
 * Answers the two informational requests by writing fixed text through the console and returning
 * status 0. The help text is put together at run time from three constant tables with two
 * generated parts between them: the option lines of the command table and the destination lines of
 * the destination table. The pieces read as one text, so the order of the calls is the order of
 * the page. Nothing is kept between calls, and both functions flush the console before they
 * return.
 */
#include "app/usage.h"

#include <span>
#include <string>
#include <string_view>

#include "app/command_table.h"
#include "destinations/choice/destination_table.h"
#include "runtime/console.h"

#ifndef BSTBENCH_VERSION
#error "BSTBENCH_VERSION must come from the build (the project's version)"
#endif

namespace {

// The usage text in parts, one entry per line, each short enough for an 80-column terminal;
// the console ends each with CR LF like every other line the program writes. The options'
// lines come from the command table, between the two modes and the rest.
constexpr std::string_view modes_usage[] = {
    "Usage: bstbench                  menu mode: a numbered menu at the console",
    "       bstbench SCRIPT [RESULT]  script mode: run the commands in SCRIPT, one",
    "                                 result line per command to RESULT (created",
    "                                 anew), or to standard output without RESULT",
};

// From the options on to where the picture destinations are named.
constexpr std::string_view before_destinations[] = {
    "",
    "A script line is a keyword, optionally followed by a blank and a number, and",
    "ends with CR LF (a line feed alone does not end a line). Keywords:",
    "  add N  clear  LKP  KLP  deep  level N  paint  del N  find N",
    "",
    "paint draws the tree and waits for Enter. Where it draws is chosen by",
    "BSTBENCH_GRAPHICS (default auto):",
};

// Each doubled backslash prints as one character, so the tree drawings look shifted here but line
// up on the terminal; count printed characters when editing them. The drawings have to agree with
// the rules described above them. Classic: 30 has only a left child, 20, whose subtree's rightmost
// node is 25, so 25 takes the place above 20. Predecessor: 20, the one child, moves up and keeps
// 25. Successor: 50 has two children, and 60 is the least value right of it.
constexpr std::string_view after_destinations[] = {
    "text draws in characters, for terminals that show no images; a value it cannot",
    "show whole is left out, and the pause row names them (or counts them).",
    "outline lists the tree one node per line in KLP order, with its side (L or R)",
    "and the lines of the tree, at the terminal (Up/Down/Page Up/Page Down scroll)",
    "or in the file PATH; it reads at any size. %d or %03d in a png:, svg:, text:,",
    "outline:, tikz: or dot: PATH is the number of the paint, so each paint writes",
    "its own file; gif: makes one animation of every paint of the run",
    "(BSTBENCH_GIF_DELAY: hundredths of a second per frame, default 100); html: one",
    "page that replays every paint with the lines run before it. tikz: writes the",
    "tree as a LaTeX (TikZ) picture that fits an article's text block, dot: as a",
    "Graphviz graph. A comma-separated list draws to each (window,html:run.html),",
    "with one screen at most.",
    "",
    "BSTBENCH_LAYOUT=tidy: window, png:, svg:, gif: and html: draw a tidy tree in a",
    "picture of the size it needs, every value whole and readable (default screen:",
    "the 640 by 480 screen, where values of a large tree overlap).",
    "",
    "BSTBENCH_FRAMES=steps: every other command draws a frame too, for the",
    "destinations that write files: what it did in colour, and one sentence that",
    "says why (default paints: frames at paint only).",
    "",
    "BSTBENCH_DELETE chooses how del fills the place of the node it removes:",
    "  classic      the program's own rule (the default): a node with a left",
    "               child gives its place to the rightmost node of its left subtree,",
    "               even when it has no right child; else its right child takes it",
    "  predecessor  a leaf goes; one child takes the place with its subtree; of two",
    "               children, the greatest value of the left subtree takes it",
    "  successor    as predecessor, but of two children the least value of the",
    "               right subtree takes the place",
    "  del 30, classic:       del 30, predecessor:     del 50, successor:",
    "       30      25             30      20              50         60",
    "      /       /              /          \\            /  \\       /  \\",
    "    20   ->  20            20    ->      25        30    70 -> 30   70",
    "      \\                      \\                          /",
    "       25                     25                      60",
    "",
    "Exit status: 0 done, 1 no graphics for paint, 2 to 5 a file cannot be opened",
    "or created, 101 disk full, 106 an entry that is no number, 150 to 162 a device",
    "failure, 203 out of memory, 255 Ctrl-C.",
    "",
    "When something goes wrong, a line on standard error says why. At the end of a",
    "script, a line there counts the lines that did not run as written (--check",
    "names them). BSTBENCH_ASK_AGAIN=1: the menu asks again after an entry that is",
    "no number, or beyond -32768 to 32767, instead of stopping with 106.",
    "",
    "Full description: man bstbench (in the source folder: man ./bstbench.1)",
};

// Takes a span so that tables of different lengths and a command row's own lines go through the
// same loop. An empty entry becomes a blank line, and an empty span writes nothing.
void write_lines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) console_write_line(line);
}

}  // namespace

int show_usage(std::span<char* const>) {
  write_lines(modes_usage);
  // A command added to the table appears in the help without a change here, in the table's order.
  for (const command_row& row : command_rows()) write_lines(row.usage_lines);
  // This part ends with a colon that introduces the destination list, so that list has to follow
  // directly. It gets its own loop because its lines are std::string objects, not the string views
  // write_lines takes.
  write_lines(before_destinations);
  // The destinations that BSTBENCH_GRAPHICS takes, as their table lists them.
  for (const std::string& line : destination_help_lines()) console_write_line(line);
  write_lines(after_destinations);
  // main flushes after its drivers but hands a command's status straight to end_program, so the
  // flush is done here.
  console_flush();
  return 0;
}

int show_version(std::span<char* const>) {
  // The two literals are joined at compile time, so the build must define the version with its
  // quotes: "1.2" gives "bstbench 1.2", while a bare 1.2 does not compile.
  console_write_line("bstbench " BSTBENCH_VERSION);
  // The second line names the licence, as GNU tools do; the full text is the LICENSE file
  // (the copyright file of the installed package).
  console_write_line("License MIT: <https://opensource.org/licenses/MIT>.");
  console_flush();
  return 0;
}
