#include "app/quiz_command.h"

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "modes/exercise/answer_sheet.h"
#include "modes/exercise/key_picture.h"
#include "modes/exercise/line_file.h"
#include "modes/exercise/quiz_key.h"
#include "modes/exercise/quiz_maker.h"
#include "modes/exercise/worksheet.h"
#include "modes/operations/deletion_rule_choice.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

constexpr int status_done = 0;
constexpr int status_wrong_options = 2;

// A seed chosen without --seed: small enough to read out to a class.
constexpr std::uint64_t chosen_seeds = 1000000;

// The most seeds one --seed A-B makes exercises of: a few classes' worth.
constexpr std::uint64_t most_seeds = 1000;

// Reads `text` as a whole number of decimal digits no greater than `largest`; the value
// decides, not the number of digits, so leading zeros change nothing.
std::optional<std::uint64_t> read_whole_number(std::string_view text, std::uint64_t largest) {
  if (text.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (number > (largest - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  return number;
}

// Reads `text` as one seed or as a range A-B of them into `request`; false when it is neither.
bool read_seeds(std::string_view text, quiz_request& request) {
  std::size_t dash = text.find('-');
  auto first = read_whole_number(text.substr(0, dash), UINT64_MAX);
  auto last =
      dash == std::string_view::npos ? first : read_whole_number(text.substr(dash + 1), UINT64_MAX);
  if (!first || !last || *last < *first) return false;
  request.settings.seed = *first;
  request.last_seed = *last;
  request.seed_given = true;
  return true;
}

// Tells what is wrong with the options, after what standard output holds.
int refuse(const std::string& message) {
  tell_after_console(message);
  return status_wrong_options;
}

// The exercise of `seed` with the other settings of `request`.
quiz_settings settings_of_seed(const quiz_request& request, std::uint64_t seed) {
  quiz_settings settings = request.settings;
  settings.seed = seed;
  return settings;
}

// The lines that --quiz writes for one exercise: its script, its answers, or its sheet.
std::vector<std::string> exercise_text(const quiz_request& request, const quiz_settings& settings,
                                       const quiz& exercise) {
  if (!request.answers && !request.sheet) return quiz_script_lines(settings, exercise);
  std::vector<quiz_question> key = quiz_key(settings, exercise);
  if (request.sheet) {
    return answer_sheet_lines(quiz_command_line(settings, exercise), key, request.answers);
  }
  std::vector<std::string> answers;
  for (const quiz_question& question : key) answers.push_back(question.answer);
  return answers;
}

// The name of the file of one seed's exercise in the --out folder.
std::string file_of_seed(const quiz_request& request, std::uint64_t seed) {
  std::string name = request.sheet ? (request.answers ? "answers-sheet-" : "sheet-")
                                   : (request.answers ? "answers-" : "exercise-");
  name += std::to_string(seed);
  name += request.sheet || request.answers ? ".txt" : ".script";
  return request.out + "/" + name;
}

// Writes `lines` to `path`; returns the exit status.
int write_file(const std::string& path, const std::vector<std::string>& lines) {
  if (int error = write_line_file(path, lines); error != 0) {
    return refuse("cannot write " + path + ": " + std::strerror(error));
  }
  return status_done;
}

// Writes what is asked for each seed, to standard output or into the --out folder.
int write_exercises(const quiz_request& request) {
  if (!request.out.empty()) {
    if (int error = make_folder(request.out); error != 0)
      return refuse("cannot make the folder " + request.out + ": " + std::strerror(error));
  }
  for (std::uint64_t seed = request.settings.seed;; ++seed) {
    quiz_settings settings = settings_of_seed(request, seed);
    quiz exercise = make_quiz(settings);
    std::vector<std::string> lines = exercise_text(request, settings, exercise);
    if (request.out.empty()) {
      for (const std::string& line : lines) console_write_line(line);
    } else if (int status = write_file(file_of_seed(request, seed), lines); status != 0) {
      return status;
    }
    if (seed == request.last_seed) break;
  }
  return status_done;
}

// Writes the worksheet (or with --answers its key) of every seed as one document.
int write_worksheet(const quiz_request& request) {
  std::vector<worksheet_page> pages;
  for (std::uint64_t seed = request.settings.seed;; ++seed) {
    quiz_settings settings = settings_of_seed(request, seed);
    quiz exercise = make_quiz(settings);
    worksheet_page page;
    page.command_line = quiz_command_line(settings, exercise);
    page.seed = std::to_string(seed);
    page.explanations = quiz_explanation_lines(settings);
    page.questions = quiz_key(settings, exercise);
    if (request.answers) page.tree_picture = key_tree_picture(settings, exercise);
    pages.push_back(std::move(page));
    if (seed == request.last_seed) break;
  }
  std::string document = worksheet_document(pages, request.answers);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < document.size();) {
    std::size_t end = document.find('\n', start);
    lines.push_back(document.substr(start, end - start));
    start = end + 1;
  }
  return write_file(request.worksheet, lines);
}

// What is wrong with the options taken together; empty when nothing is.
std::string check_request(const quiz_request& request) {
  if (request.answers && !request.seed_given) {
    return "--answers needs --seed N: the answers belong to the exercise of that seed";
  }
  if (!request.worksheet.empty() && (request.sheet || !request.out.empty())) {
    return "--worksheet writes one document of the exercises: it takes no --sheet or --out";
  }
  const bool range = request.seed_given && request.last_seed != request.settings.seed;
  if (range && request.last_seed - request.settings.seed >= most_seeds) {
    return "--seed A-B makes at most " + std::to_string(most_seeds) + " exercises at once";
  }
  if (range && request.worksheet.empty() && request.out.empty()) {
    return "--seed A-B makes an exercise per seed: write them to a folder with --out DIR, or "
           "into one document with --worksheet PATH.tex";
  }
  return {};
}

}  // namespace

std::string read_quiz_options(std::span<const std::string_view> options, quiz_request& request) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string_view option = options[i];
    if (option == "--answers" || option == "--sheet") {
      (option == "--answers" ? request.answers : request.sheet) = true;
      continue;
    }
    if (option != "--seed" && option != "--values" && option != "--deletions" &&
        option != "--worksheet" && option != "--out" && option != "--rule") {
      return "--quiz does not know " + std::string(option) +
             " (options: --seed N or A-B, --values K, --deletions D, --answers, --sheet, "
             "--worksheet PATH, --out DIR, --rule NAME)";
    }
    std::string_view value = i + 1 < options.size() ? options[++i] : "";
    if (option == "--rule") {
      std::optional<deletion_rule> rule = deletion_rule_named(value);
      if (!rule) return "--rule needs classic, predecessor or successor";
      request.settings.rule = *rule;
    } else if (option == "--seed") {
      if (!read_seeds(value, request))
        return "--seed needs a whole number from 0 to 18446744073709551615, or a range A-B of "
               "them";
    } else if (option == "--values") {
      auto count = read_whole_number(value, most_quiz_values);
      if (!count || *count == 0) return "--values needs a number from 1 to 199";
      request.settings.values = static_cast<int>(*count);
    } else if (option == "--deletions") {
      auto count = read_whole_number(value, most_quiz_values);
      if (!count) return "--deletions needs a number from 0 to 199";
      request.settings.deletions = static_cast<int>(*count);
      request.deletions_given = true;
    } else if (value.empty()) {
      return std::string(option) + (option == "--out"
                                        ? " needs the folder to write the files into"
                                        : " needs the path of the document to write (PATH.tex)");
    } else {
      (option == "--out" ? request.out : request.worksheet) = value;
    }
  }
  return {};
}

int make_quiz_command(std::span<char* const> options) {
  std::vector<std::string_view> words(options.begin(), options.end());
  quiz_request request;
  if (std::string wrong = read_quiz_options(words, request); !wrong.empty()) return refuse(wrong);
  if (std::string wrong = check_request(request); !wrong.empty()) return refuse(wrong);
  if (!request.seed_given) {
    request.settings.seed = 1 + std::random_device{}() % chosen_seeds;
    request.last_seed = request.settings.seed;
  }
  quiz exercise = make_quiz(request.settings);
  // Only deletions the user asked for are worth a word: the default gives way in silence.
  if (request.deletions_given && exercise.deletions < request.settings.deletions) {
    tell("note: the exercise deletes " + std::to_string(exercise.deletions) + " values, not " +
         std::to_string(request.settings.deletions) + ", so that a tree is left to ask about");
  }
  int status = request.worksheet.empty() ? write_exercises(request) : write_worksheet(request);
  console_flush();
  return status;
}
