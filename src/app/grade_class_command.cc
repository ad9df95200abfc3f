/*
 * Marks many answer sheets in one run. The paths given are first widened to a flat list of sheets;
 * then each sheet's first line yields the options of its exercise, from which the key is made
 * again and the answers are compared with it. One class_marking travels through all sheets and
 * gathers the keys already made, the marks for the summary, the table rows and the verdict behind
 * the exit status. A sheet that cannot be marked is reported and counted, and the run goes on.
 */
#include "app/grade_class_command.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/quiz_command.h"
#include "modes/exercise/answer_reader.h"
#include "modes/exercise/answer_sheet.h"
#include "modes/exercise/line_file.h"
#include "modes/exercise/marks_table.h"
#include "modes/exercise/quiz_key.h"
#include "modes/exercise/quiz_maker.h"
#include "modes/exercise/sheet_marks.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

constexpr int status_all_right = 0;
constexpr int status_some_wrong = 1;
constexpr int status_cannot_grade = 2;

constexpr std::string_view exercise_command_start = "bstbench --quiz";

int refuse(const std::string& message) {
  tell_after_console(message);
  return status_cannot_grade;
}

// Names in the order a person counts them: "sheet-2" before "sheet-10".
bool counted_before(const std::string& a, const std::string& b) {
  // Each name has its own position, because equal numbers may differ in length: "a01b" and "a1b"
  // stay in step after their digits.
  std::size_t i = 0;
  std::size_t j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t i_end = i;
      std::size_t j_end = j;
      while (i_end < a.size() && digit(a[i_end])) ++i_end;
      while (j_end < b.size() && digit(b[j_end])) ++j_end;
      std::string_view x = std::string_view(a).substr(i, i_end - i);
      std::string_view y = std::string_view(b).substr(j, j_end - j);
      while (x.size() > 1 && x.front() == '0') x.remove_prefix(1);
      while (y.size() > 1 && y.front() == '0') y.remove_prefix(1);
      // With leading zeros gone, the longer run of digits is the larger number, and runs of equal
      // length compare as text. Nothing is converted, so no run is too long. For "sheet-2" and
      // "sheet-10" the lengths are 1 and 2, so "sheet-2" comes first.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = i_end;
      j = j_end;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Reached when the names differ at most in leading zeros, as "sheet-02" and "sheet-2" do. Plain
  // text order then decides, so different names never count as equal and the sorted order is
  // fixed.
  return a < b;
}

// A file by its device and inode: the same under any name.
struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  // False when no table was asked for or its path could not be looked up, as before a first run
  // has written it; the two numbers above then mean nothing and must not be compared.
  bool known = false;
};

file_identity identity_of(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return {};
  return {info.st_dev, info.st_ino, true};
}

// The sheets that `path` names: the file itself, or the files in the folder (not those whose
// names begin with a dot, nor folders inside it, nor `table`: the CSV of an earlier run kept
// among the sheets), in counting order.
void add_sheets(const std::string& path, const file_identity& table,
                std::vector<std::string>& sheets) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    // A path that cannot be looked up is kept too, so that opening it later reports the reason
    // under its name.
    sheets.push_back(path);
    return;
  }
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) {
    sheets.push_back(path);  // it is listed as unreadable
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(folder)) {
    // Copied at once, since the next readdir may overwrite the entry.
    std::string name = entry->d_name;
    if (name.starts_with('.')) continue;
    std::string inside = path.ends_with('/') ? path + name : path + "/" + name;
    // An entry that cannot be looked up, such as a dangling link, stays in the list and is not
    // silently dropped. Links are followed, so a link to a folder is passed over like a folder.
    if (::stat(inside.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      if (table.known && info.st_dev == table.device && info.st_ino == table.inode) continue;
    }
    names.push_back(name);
  }
  ::closedir(folder);
  std::sort(names.begin(), names.end(), counted_before);
  for (const std::string& name : names)
    sheets.push_back(path.ends_with('/') ? path + name : path + "/" + name);
}

// The exercises made again so far, by the options that make them.
using exercise_keys = std::map<std::string, std::vector<quiz_question>, std::less<>>;

// What a sheet's first line makes of it.
struct named_exercise {
  std::string options;  // the options of --quiz, one blank between them
  std::string seed;
  // Points into the exercise_keys map, whose elements stay in place when others are added; it is
  // null when `problem` is set.
  const std::vector<quiz_question>* key = nullptr;
  std::string problem;  // why it names no exercise, when it does not
};

// Splits `text` at its blanks and tabs.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // After the last word the search gives npos, the largest value, which min turns into the end
    // of the text.
    std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// Makes again the exercise that `command` names, through the options --quiz reads.
named_exercise remake_exercise(std::string_view command, exercise_keys& keys) {
  named_exercise named;
  std::vector<std::string_view> words = words_of(command);
  std::vector<std::string_view> start = words_of(exercise_command_start);
  // The size is tested first because std::equal reads as many words as `start` has.
  if (words.size() < start.size() || !std::equal(start.begin(), start.end(), words.begin())) {
    named.problem = "its first line names no exercise of bstbench --quiz";
    return named;
  }
  std::vector<std::string_view> options(words.begin() + start.size(), words.end());
  quiz_request request;
  if (std::string wrong = read_quiz_options(options, request); !wrong.empty()) {
    named.problem = "its first line names no exercise (" + wrong + ")";
    return named;
  }
  // Without a seed, or with a range such as 3-5, the line would not settle which exercise the
  // answers belong to.
  if (!request.seed_given || request.last_seed != request.settings.seed || request.answers ||
      request.sheet || !request.worksheet.empty() || !request.out.empty()) {
    named.problem =
        "its first line names no single exercise (it needs one --seed N and no "
        "--answers, --sheet, --worksheet or --out)";
    return named;
  }
  for (std::string_view option : options) {
    if (!named.options.empty()) named.options += ' ';
    named.options += option;
  }
  named.seed = std::to_string(request.settings.seed);
  // Sheets with the same options share one key, made for the first of them. The same options in
  // another order count as different and cost a second making.
  auto found = keys.find(named.options);
  if (found == keys.end()) {
    quiz exercise = make_quiz(request.settings);
    found = keys.emplace(named.options, quiz_key(request.settings, exercise)).first;
  }
  named.key = &found->second;
  return named;
}

// The marking of the class so far.
struct class_marking {
  exercise_keys keys;
  std::vector<sheet_marks> marked;
  std::vector<marks_row> rows;
  // Each sheet adds one to `rows` and one to either `marked` or this count, so `rows` is as long
  // as the two together.
  std::size_t unmarked = 0;
  bool all_right = true;
};

// Marks one sheet and writes its line.
void mark_one_sheet(const std::string& path, class_marking& marking) {
  marks_row row{path, {}, std::nullopt};
  answer_reader reader;
  std::string problem;
  if (int error = open_answers(reader, path); error != 0) {
    problem = std::string("cannot read it (") + std::strerror(error) + ")";
  } else {
    answer_line first;
    std::string_view command;
    // An empty file has no first line; `command` then stays empty and the sheet is refused below.
    if (next_line(reader, first, sheet_answer_length)) command = sheet_exercise(first);
    named_exercise named;
    if (command.empty()) {
      problem = "it names no exercise (its first line does not begin \"# exercise:\")";
    } else if (named = remake_exercise(command, marking.keys); !named.problem.empty()) {
      problem = named.problem;
    } else {
      answer_sheet sheet;
      read_answer_sheet(reader, sheet);
      sheet_marks marks = mark_sheet(sheet, *named.key);
      console_write_line(path + ": " + std::to_string(marks.right) + " of " +
                         std::to_string(marks.total) + " right (seed " + named.seed + ")");
      for (const std::string& note : unmarked_sheet_lines(sheet, path)) tell_after_console(note);
      marking.all_right = marking.all_right && marks.right == marks.total;
      marking.marked.push_back(marks);
      row.options = named.options;
      row.marks = marks;
    }
    if (std::string note = encoding_note(reader, path); !note.empty()) tell_after_console(note);
    close_answers(reader);
  }
  if (!problem.empty()) {
    console_write_line(path + ": not marked: " + problem);
    ++marking.unmarked;
    marking.all_right = false;
  }
  // Added whatever the outcome; a sheet that was not marked keeps empty options and no marks.
  marking.rows.push_back(std::move(row));
}

}  // namespace

int grade_class(std::span<char* const> arguments) {
  std::vector<std::string> named;
  std::string csv;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--csv") {
      if (i + 1 >= arguments.size() || std::string_view(arguments[i + 1]).empty())
        return refuse("--csv needs the path of the table to write (--csv marks.csv)");
      csv = arguments[++i];
      continue;
    }
    named.push_back(std::string(argument));
  }
  if (named.empty()) {
    return refuse(
        "--grade-class needs the answer sheets: files or folders of them (bstbench "
        "--grade-class ANSWERS... [--csv PATH])");
  }
  std::vector<std::string> sheets;
  // Looked up before the folders are read, so that a table left there by an earlier run is not
  // taken for a sheet.
  const file_identity table = csv.empty() ? file_identity{} : identity_of(csv);
  for (const std::string& path : named) add_sheets(path, table, sheets);
  class_marking marking;
  for (const std::string& sheet : sheets) mark_one_sheet(sheet, marking);
  for (const std::string& line : class_summary_lines(marking.marked, marking.unmarked))
    console_write_line(line);
  console_flush();
  if (!csv.empty()) {
    if (int error = write_line_file(csv, marks_table_lines(marking.rows)); error != 0)
      return refuse("cannot write " + csv + ": " + std::strerror(error));
  }
  // Needed because `all_right` starts true: an empty folder would otherwise end with status 0. It
  // stands after the table is written, so a table of nothing but unmarked sheets still comes out.
  if (marking.marked.empty()) return refuse("no sheet could be marked");
  return marking.all_right ? status_all_right : status_some_wrong;
}
