/*
 * Turns the setting BSTBENCH_DELETE into a deletion rule and translates between rules and their
 * words. Both directions search the same table, so a word and its rule cannot drift apart.
 */
#include "modes/operations/deletion_rule_choice.h"

#include <cstdlib>
#include <string>

#include "runtime/messages.h"

namespace {

struct named_rule {
  std::string_view word;
  deletion_rule rule;
};

// The first entry also supplies the word for a rule the table lacks, so the classic rule must stay
// first.
constexpr named_rule named_rules[] = {
    {"classic", deletion_rule::left_rightmost},
    {"predecessor", deletion_rule::predecessor},
    {"successor", deletion_rule::successor},
};

deletion_rule read_deletion_rule() {
  const char* setting = std::getenv("BSTBENCH_DELETE");
  if (setting == nullptr || *setting == '\0') return deletion_rule::left_rightmost;
  if (std::optional<deletion_rule> rule = deletion_rule_named(setting)) return *rule;
  tell("BSTBENCH_DELETE=" + std::string(setting) +
       " is not understood (classic, predecessor or successor are); del follows the classic "
       "rule");
  return deletion_rule::left_rightmost;
}

}  // namespace

std::optional<deletion_rule> deletion_rule_named(std::string_view word) {
  for (const named_rule& named : named_rules) {
    if (named.word == word) return named.rule;
  }
  return std::nullopt;
}

std::string_view deletion_rule_word(deletion_rule rule) {
  for (const named_rule& named : named_rules) {
    if (named.rule == rule) return named.word;
  }
  return named_rules[0].word;
}

deletion_rule chosen_deletion_rule() {
  // Being static, it is read on the first call only: a misspelt setting is told once, and later
  // changes to the environment have no effect.
  static const deletion_rule chosen = read_deletion_rule();
  return chosen;
}
