// The operations run with a step frame after each: what each did, shown to the destinations
// that write files (BSTBENCH_FRAMES=steps). The operations themselves, their reports and their
// pauses are those of run_operation.
#pragma once

#include <cstdint>

#include "runtime/text_file.h"
#include "tree/search_tree.h"

// Calls the operation of action code `code` (paint excepted: its own frame is the paint) as
// run_operation does, and draws its step frames: one after it, and for a deletion that
// removes a node one before it as well. Codes without an operation do nothing.
void run_operation_with_steps(int code, search_tree& tree_root, bool interactive,
                              std::int16_t number, text_file& result_file);
