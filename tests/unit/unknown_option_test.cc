// The note on a first argument that looks like an option and is none: which options it names.
#include "app/unknown_option.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct note_case {
  std::string_view argument;
  std::string_view note;
};

constexpr note_case cases[] = {
    {"--chek", "--chek is no option (did you mean --check? see --help)"},
    {"--hlep", "--hlep is no option (did you mean --help? see --help)"},
    {"--quizz", "--quizz is no option (did you mean --quiz? see --help)"},
    {"--qiuz", "--qiuz is no option (did you mean --quiz? see --help)"},
    {"--grad", "--grad is no option (did you mean --grade or --grade-class? see --help)"},
    {"--grae", "--grae is no option (did you mean --grade? see --help)"},
    {"--verison", "--verison is no option (did you mean --version? see --help)"},
    {"-v", "-v is no option (did you mean --version? see --help)"},
    {"-q", "-q is no option (did you mean --quiz? see --help)"},
    {"-g", "-g is no option (did you mean --grade or --grade-class? see --help)"},
    {"---check", "---check is no option (did you mean --check? see --help)"},
    // Near two options: both, in the order of --help.
    {"--chelp", "--chelp is no option (did you mean --check or --help? see --help)"},
    {"-x", "-x is no option (see --help)"},
    {"--", "-- is no option (see --help)"},
    {"--HELP", "--HELP is no option (see --help)"},  // letter case counts in options
    {"--quizzes", "--quizzes is no option (see --help)"},
    // The quiz's own options come after --quiz, which names them when one is wrong.
    {"--seed", "--seed is no option (see --help)"},
    {"--answers", "--answers is no option (see --help)"},
};

TEST(UnknownOptionNote, NamesTheOptionsMeant) {
  for (const note_case& c : cases) {
    EXPECT_EQ(unknown_option_note(c.argument), c.note);
  }
}

}  // namespace
