// Whether the user's character set is UTF-8, for the character picture's braille.
#pragma once

// True when the locale that the environment names for character types (LC_ALL, LC_CTYPE,
// LANG, the first one set) uses UTF-8. The program's own locale is left as it is.
bool character_set_is_utf8();
