// The deletion rule by name: the words BSTBENCH_DELETE and --rule take, and the rule a run
// follows.
#pragma once

#include <optional>
#include <string_view>

#include "tree/deletion_rule.h"

// The rule a word names: "classic", "predecessor" or "successor"; nothing for
// any other word.
std::optional<deletion_rule> deletion_rule_named(std::string_view word);

// The word that names `rule`.
std::string_view deletion_rule_word(deletion_rule rule);

// The rule BSTBENCH_DELETE chooses for this run, read once: unset or empty means the classic
// rule, and any other value gets one note and the classic rule.
deletion_rule chosen_deletion_rule();
