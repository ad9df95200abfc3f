// The bottom row of a picture on the terminal during the pause: dimmed, it says what the
// picture leaves out and how to go on, so a user is never left guessing why the program waits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The words that end every status row.
inline constexpr std::string_view pause_continue = "Enter: continue";

// The status row for a terminal `columns` wide: the first of `choices` (longest first) that
// fits in `columns` - 1 cells (the last cell stays free for the cursor), dimmed; the last
// choice is cut to fit when none does. `choices` hold printable ASCII only.
std::string pause_status_row(const std::vector<std::string>& choices, int columns);

// The choices for a character picture that leaves `left_out` values out ("12 values not
// shown: widen the window, or use outline  --  Enter: continue", shorter ones after it), or
// only Enter when it shows all.
std::vector<std::string> values_left_out_status(std::size_t left_out);

// The same for the values `left_out` themselves: first the values by name, lowest first
// ("not shown: -450, 713  --  Enter: continue"), where they fit the row, then the count.
std::vector<std::string> values_left_out_status(const std::vector<std::string>& left_out);
