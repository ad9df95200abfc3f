// Micro-benchmarks of the tree operations on the shapes that hurt a plain descent: random
// values, ascending values (one long chain), a few values repeated (long chains of equal
// values) and many queries on an unchanged tree. Results go to /dev/null.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/depth_and_level.h"
#include "modes/operations/listings.h"
#include "modes/operations/search_and_deletion.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/search.h"
#include "tree/search_tree.h"
#include "tree/walks.h"

namespace {

// A result file that swallows everything.
struct null_result {
  null_result() { create_for_writing(file, "/dev/null"); }
  ~null_result() { close_file(file); }
  text_file file;
};

std::vector<std::int16_t> random_values(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> any(INT16_MIN, INT16_MAX);
  std::vector<std::int16_t> values(count);
  for (auto& v : values) v = static_cast<std::int16_t>(any(random));
  return values;
}

std::vector<std::int16_t> ascending_values(std::size_t count) {
  std::vector<std::int16_t> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::int16_t>(INT16_MIN + i);
  return values;
}

// Four values in random order, each repeated about a quarter of `count` times.
std::vector<std::int16_t> repeated_values(std::size_t count, unsigned seed) {
  static const std::int16_t four[] = {-7, 3, 5, 100};
  std::mt19937 random(seed);
  std::vector<std::int16_t> values(count);
  for (auto& v : values) v = four[random() % 4];
  return values;
}

std::unique_ptr<search_tree> tree_of(const std::vector<std::int16_t>& values, text_file& out) {
  auto tree = std::make_unique<search_tree>();
  for (std::int16_t v : values) add_value(*tree, false, v, out);
  return tree;
}

// Builds a whole tree per iteration; the figure is per added value.
void add_all(benchmark::State& state, const std::vector<std::int16_t>& values) {
  null_result out;
  for (auto _ : state) {
    auto tree = tree_of(values, out.file);
    benchmark::DoNotOptimize(tree->root);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_add_random(benchmark::State& state) {
  add_all(state, random_values(static_cast<std::size_t>(state.range(0)), 1));
}
BENCHMARK(BM_add_random)->Arg(65535)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_add_ascending(benchmark::State& state) {
  add_all(state, ascending_values(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_add_ascending)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_add_repeated(benchmark::State& state) {
  add_all(state, repeated_values(static_cast<std::size_t>(state.range(0)), 2));
}
BENCHMARK(BM_add_repeated)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Finds on a random tree of 10,000 nodes, half of them for values it holds.
void BM_find(benchmark::State& state) {
  null_result out;
  auto values = random_values(10000, 3);
  auto tree = tree_of(values, out.file);
  auto probes = random_values(4096, 4);
  for (std::size_t i = 0; i < probes.size(); i += 2) probes[i] = values[i];
  std::size_t i = 0;
  for (auto _ : state) find_value(*tree, false, probes[i++ & 4095], out.file);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_find);

// "deep" and "level" on an unchanged tree of 10,000 nodes answer from the kept counts.
void BM_deep_and_level(benchmark::State& state) {
  null_result out;
  auto tree = tree_of(random_values(10000, 5), out.file);
  std::int16_t wanted = 0;
  for (auto _ : state) {
    show_depth(*tree, false, out.file);
    show_level_count(*tree, false, static_cast<std::int16_t>(wanted++ & 31), out.file);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_deep_and_level);

// Counting the levels of a subtree below the root afresh, as the drawing does: the root's
// right subtree, which for ascending values is all but the root.
void BM_subtree_profile(benchmark::State& state, std::vector<std::int16_t> values) {
  null_result out;
  auto tree = tree_of(values, out.file);
  node_id right = tree->at(tree->root).right;
  const std::int64_t nodes = count_klp(*tree, right);  // the figure is per node of that subtree
  for (auto _ : state) benchmark::DoNotOptimize(tree_height(*tree, right));
  state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK_CAPTURE(BM_subtree_profile, random_300000, random_values(300000, 6))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_subtree_profile, ascending_65535, ascending_values(65535))
    ->Unit(benchmark::kMillisecond);

// A chain of 20,000 ascending values, then rounds of: delete a present value, add an absent
// one, ask for a level and the depth. The figure is per round.
void BM_churn(benchmark::State& state) {
  null_result out;
  std::vector<std::int16_t> chain(20000);
  for (std::size_t i = 0; i < chain.size(); ++i) chain[i] = static_cast<std::int16_t>(i);
  auto tree = tree_of(chain, out.file);
  std::mt19937 random(12);
  std::vector<std::int16_t> absent;
  for (int v = 20000; v <= INT16_MAX; ++v) absent.push_back(static_cast<std::int16_t>(v));
  std::vector<std::int16_t>& present = chain;
  for (auto _ : state) {
    std::size_t gone = random() % present.size();
    std::size_t back = random() % absent.size();
    delete_value(present[gone], *tree, false, out.file);
    add_value(*tree, false, absent[back], out.file);
    std::swap(present[gone], absent[back]);
    show_level_count(*tree, false, static_cast<std::int16_t>(random() % 20000), out.file);
    show_depth(*tree, false, out.file);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_churn);

// The two listings of a tree; the figure is per listed value.
void BM_listing(benchmark::State& state, bool in_order, std::vector<std::int16_t> values) {
  null_result out;
  auto tree = tree_of(values, out.file);
  for (auto _ : state) {
    if (in_order) {
      list_lkp(*tree, false, out.file);
    } else {
      list_klp(*tree, false, out.file);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK_CAPTURE(BM_listing, lkp_random_300000, true, random_values(300000, 7))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listing, klp_random_300000, false, random_values(300000, 7))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_listing, lkp_repeated_1000000, true, repeated_values(1000000, 8))
    ->Unit(benchmark::kMillisecond);

// Deleting every value of a tree again, in random order; the figure is per deletion.
void BM_delete(benchmark::State& state, std::vector<std::int16_t> values) {
  null_result out;
  std::vector<std::int16_t> order = values;
  std::shuffle(order.begin(), order.end(), std::mt19937(9));
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = tree_of(values, out.file);
    state.ResumeTiming();
    for (std::int16_t v : order) delete_value(v, *tree, false, out.file);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK_CAPTURE(BM_delete, random_300000, random_values(300000, 10))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_delete, ascending_65535, ascending_values(65535))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_delete, repeated_1000000, repeated_values(1000000, 11))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
