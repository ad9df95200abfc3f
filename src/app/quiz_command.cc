#include "app/quiz_command.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "modes/exercise/answer_check.h"
#include "modes/exercise/captured_command.h"
#include "modes/exercise/quiz_maker.h"
#include "modes/operations/deletion_rule_choice.h"
#include "modes/operations/operation_table.h"
#include "runtime/console.h"
#include "runtime/messages.h"

namespace {

constexpr int status_done = 0;
constexpr int status_wrong_options = 2;

// A seed chosen without --seed: small enough to read out to a class.
constexpr std::uint64_t chosen_seeds = 1000000;

// What the options ask for.
struct quiz_request {
  quiz_settings settings;
  bool seed_given = false;
  bool answers = false;
};

// Reads `text` as a whole number of decimal digits no greater than `largest`.
std::optional<std::uint64_t> read_whole_number(std::string_view text, std::uint64_t largest) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (number > (largest - digit) / 10) return std::nullopt;
    number = number * 10 + digit;
  }
  return number;
}

// Tells what is wrong with the options, after what standard output holds.
int refuse(const std::string& message) {
  tell_after_console(message);
  return status_wrong_options;
}

// Reads the options into `request`; returns 0, or the exit status after telling what is wrong.
int read_options(std::span<char* const> options, quiz_request& request) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string_view option = options[i];
    if (option == "--answers") {
      request.answers = true;
      continue;
    }
    if (option != "--seed" && option != "--values" && option != "--deletions" &&
        option != "--rule") {
      return refuse("--quiz does not know " + std::string(option) +
                    " (options: --seed N, --values K, --deletions D, --answers, --rule NAME)");
    }
    std::string_view value = i + 1 < options.size() ? std::string_view(options[++i]) : "";
    if (option == "--rule") {
      std::optional<deletion_rule> rule = deletion_rule_named(value);
      if (!rule) return refuse("--rule needs spec, predecessor or successor");
      request.settings.rule = *rule;
    } else if (option == "--seed") {
      auto seed = read_whole_number(value, UINT64_MAX);
      if (!seed) return refuse("--seed needs a whole number from 0 to 18446744073709551615");
      request.settings.seed = *seed;
      request.seed_given = true;
    } else if (option == "--values") {
      auto count = read_whole_number(value, most_quiz_values);
      if (!count || *count == 0) return refuse("--values needs a number from 1 to 199");
      request.settings.values = static_cast<int>(*count);
    } else {
      auto count = read_whole_number(value, most_quiz_values);
      if (!count) return refuse("--deletions needs a number from 0 to 199");
      request.settings.deletions = static_cast<int>(*count);
    }
  }
  return status_done;
}

// Writes the answer that script mode's result line asks for, one line per command.
void write_answers(const quiz_settings& settings, const quiz& exercise) {
  auto tree_root = std::make_unique<search_tree>();
  tree_root->rule = settings.rule;
  result_capture capture;
  start_result_capture(capture);
  for (const quiz_command& command : exercise.commands) {
    const operation* chosen = find_keyword(command.keyword);
    console_write_line(expected_answer(run_captured(*chosen, *tree_root, command.number, capture)));
  }
}

}  // namespace

int make_quiz_command(std::span<char* const> options) {
  quiz_request request;
  if (int status = read_options(options, request); status != status_done) return status;
  if (request.answers && !request.seed_given) {
    return refuse("--answers needs --seed N: the answers belong to the exercise of that seed");
  }
  if (!request.seed_given) request.settings.seed = 1 + std::random_device{}() % chosen_seeds;
  quiz exercise = make_quiz(request.settings);
  if (exercise.deletions < request.settings.deletions) {
    tell("note: the exercise deletes " + std::to_string(exercise.deletions) + " values, not " +
         std::to_string(request.settings.deletions) + ", so that a tree is left to ask about");
  }
  if (request.answers) {
    write_answers(request.settings, exercise);
  } else {
    for (const std::string& line : quiz_script_lines(request.settings, exercise)) {
      console_write_line(line);
    }
  }
  console_flush();
  return status_done;
}
