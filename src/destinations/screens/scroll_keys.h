// The keys that scroll a picture taller than the terminal during the pause: the escape
// sequences that Up, Down, Page Up, Page Down, Home and End send.
#pragma once

#include <string>
#include <vector>

enum class scroll_key { line_up, line_down, page_up, page_down, top, bottom };

// Takes every whole scroll key out of `keys` (bytes typed at the terminal), in order; what is
// left, other keys included, stays for the line editor.
std::vector<scroll_key> take_scroll_keys(std::string& keys);
