// Fuzz target: whole script mode, run on a script in memory with every keyword reachable, the
// graphics facility drawing into nothing and a bounded tree, once under each deletion rule.
// The result file must be the one that the plain reading of the rules writes, byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "modes/script_driver.h"
#include "script_model.h"
#include "tree/search_tree.h"

namespace {

// Longer inputs are passed over: they only make slower runs of the same paths, and the bound
// keeps the tree (at most one node per four bytes) and every drawing small.
constexpr std::size_t max_script_size = 8192;

memory_file* script;
memory_file* result;
std::string paint_line;  // what "paint" writes for a tree that is not empty

struct rule_pair {
  deletion_rule program;
  plain::rule model;
};
constexpr rule_pair rules[] = {
    {deletion_rule::left_rightmost, plain::rule::left_rightmost},
    {deletion_rule::predecessor, plain::rule::predecessor},
    {deletion_rule::successor, plain::rule::successor},
};

std::string run_script(std::string_view bytes, deletion_rule rule = deletion_rule::left_rightmost) {
  script->fill(bytes);
  result->fill("");
  std::unique_ptr<search_tree> tree(new search_tree);  // default-initialised: cheap
  tree->rule = rule;
  script_driver(*tree, script->path(), result->path());
  return result->contents();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_fuzz_process();
  script = new memory_file;
  result = new memory_file;
  // A drawing writes "ok" once it is done; learn that from one small script.
  std::string probe = run_script("add 1\r\n");
  paint_line = run_script("add 1\r\npaint\r\n").substr(probe.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > max_script_size) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const rule_pair& rule : rules) {
    std::string got = run_script(bytes, rule.program);
    std::string wanted = model::results(bytes, paint_line, rule.model);
    if (got == wanted) continue;
    std::size_t at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
    std::fprintf(
        stderr, "fuzz: result files differ at byte %zu\n  program: \"%.*s\"\n  model:   \"%.*s\"\n",
        at, static_cast<int>(std::min<std::size_t>(got.size() - at, 80)), got.data() + at,
        static_cast<int>(std::min<std::size_t>(wanted.size() - at, 80)), wanted.data() + at);
    std::abort();
  }
  return 0;
}
