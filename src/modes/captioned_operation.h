// Running an operation while its line goes into the caption of the next frame (see
// frame_caption.h): the drivers call these instead of run_operation when captions are
// collected.
#pragma once

#include <cstdint>
#include <string_view>

#include "modes/operations/operation_table.h"
#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Script mode: runs `chosen` for the script line `line` with `number`, writes its result line
// to `result_file` as run_operation would, and notes the line with its result. A paint that
// draws is not noted: it hands the caption to its frame before it draws.
void run_captioned_script_line(const operation& chosen, std::string_view line,
                               search_tree& tree_root, std::int16_t number, text_file& result_file);

// Menu mode: runs `chosen` with `number` as run_operation would, and notes it written as a
// script line ("add 35", "find 7") with the result line script mode would have written.
void run_captioned_menu_choice(const operation& chosen, search_tree& tree_root, std::int16_t number,
                               text_file& result_file);
