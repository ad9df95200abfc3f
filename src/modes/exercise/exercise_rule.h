// The deletion rule of an exercise: the header lines that state it, and reading it back from
// an exercise's header, so that marking deletes as the exercise did.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modes/operations/deletion_rule_choice.h"

// "Deletion rule: successor": the header line (without "# ") that names a textbook rule. An
// exercise under the classic rule has none, as exercises always had.
std::string rule_header_text(deletion_rule rule);

// The lines of the exercise's list of commands that explain "del N" under `rule`.
std::span<const std::string_view> deletion_rule_lines(deletion_rule rule);

// The rule the header of the exercise in `text` names: read from its first lines, as long as
// they are comment lines; the classic rule when none names one. Nothing when a line names a
// rule that is not known.
std::optional<deletion_rule> rule_of_exercise_header(std::string_view text);
