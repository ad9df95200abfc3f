#include "graphics/character_set.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace {

// The name of the locale for character types as the environment gives it; empty for none.
std::string named_locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool names_utf8(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

}  // namespace

bool character_set_is_utf8() {
  // A locale object of its own is asked, so that nothing else of the program (the format of
  // numbers above all) follows the environment.
  locale_t asked = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (asked == static_cast<locale_t>(nullptr)) {
    // A locale that is named but not installed on this machine: its name still tells what the
    // terminal shows.
    return names_utf8(named_locale());
  }
  const bool utf8 = names_utf8(::nl_langinfo_l(CODESET, asked));
  ::freelocale(asked);
  return utf8;
}
