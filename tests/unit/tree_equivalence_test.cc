// The fast tree (index, parent and predecessor links, levels kept through every change) against
// the plain tree that descends for every operation: random streams of add, del, find, clear and
// the queries under each deletion rule, compared after every step, and the fast tree's own
// links and levels checked as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "modes/operations/add_and_clear.h"
#include "modes/operations/depth_and_level.h"
#include "modes/operations/listings.h"
#include "modes/operations/search_and_deletion.h"
#include "support/plain_tree.h"
#include "support/temporary_result_file.h"
#include "tree/deletion.h"
#include "tree/measures.h"
#include "tree/node_levels.h"
#include "tree/search.h"
#include "tree/search_tree.h"
#include "tree/walks.h"

namespace {

// The node ids of the fast tree in in-order, read straight from its links.
std::vector<node_id> fast_in_order(const search_tree& tree) {
  std::vector<node_id> out;
  std::vector<node_id> pending;
  node_id n = tree.root;
  while (n != none || !pending.empty()) {
    while (n != none) {
      pending.push_back(n);
      n = tree.at(n).left;
    }
    n = pending.back();
    pending.pop_back();
    out.push_back(n);
    n = tree.at(n).right;
  }
  return out;
}

// The values of the fast tree in pre-order, read straight from its links.
std::vector<std::int16_t> fast_pre_order(const search_tree& tree) {
  std::vector<std::int16_t> out;
  std::vector<node_id> pending;
  if (tree.root != none) pending.push_back(tree.root);
  while (!pending.empty()) {
    const node& n = tree.at(pending.back());
    pending.pop_back();
    out.push_back(n.value);
    if (n.right != none) pending.push_back(n.right);
    if (n.left != none) pending.push_back(n.left);
  }
  return out;
}

// The line a listing writes for `values`: each value and a blank.
std::string listing_line(const std::vector<std::int16_t>& values) {
  std::string line;
  for (std::int16_t v : values) line += std::to_string(v) + " ";
  return line;
}

// Parent links, predecessor links and the value index agree with the tree's shape.
void check_links(const search_tree& tree, std::mt19937& random) {
  if (tree.root != none) {
    ASSERT_EQ(tree.at(tree.root).parent, none);
  }
  std::vector<node_id> order = fast_in_order(tree);
  ASSERT_EQ(tree.nodes.live(), order.size());
  ASSERT_EQ(tree.last, order.empty() ? none : order.back());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const node& n = tree.at(order[i]);
    if (n.left != none) {
      ASSERT_EQ(tree.at(n.left).parent, order[i]);
    }
    if (n.right != none) {
      ASSERT_EQ(tree.at(n.right).parent, order[i]);
    }
    ASSERT_EQ(n.prev, i == 0 ? none : order[i - 1]) << "predecessor of the node at " << i;
    bool starts_run = i == 0 || tree.at(order[i - 1]).value != n.value;
    ASSERT_TRUE(tree.index.contains(n.value)) << n.value;
    if (starts_run) {
      ASSERT_EQ(tree.index.first(n.value), order[i]) << n.value;
    }
    if (starts_run) {
      std::size_t run = 1;
      while (i + run < order.size() && tree.at(order[i + run]).value == n.value) ++run;
      ASSERT_EQ(tree.index.count(n.value), run) << n.value;
      ASSERT_EQ(tree.index.last(n.value), order[i + run - 1]) << n.value;
    }
  }
  // Values that no node holds are not in the index; a sample of them, and the neighbours of
  // those present, which is where a stale entry would be left behind.
  std::vector<std::int16_t> probes;
  std::uniform_int_distribution<int> any(INT16_MIN, INT16_MAX);
  for (int i = 0; i < 8; ++i) probes.push_back(static_cast<std::int16_t>(any(random)));
  for (node_id id : order) {
    std::int16_t v = tree.at(id).value;
    if (v > INT16_MIN) probes.push_back(static_cast<std::int16_t>(v - 1));
    if (v < INT16_MAX) probes.push_back(static_cast<std::int16_t>(v + 1));
  }
  std::vector<std::int16_t> held;  // sorted, being in in-order
  for (node_id id : order) held.push_back(tree.at(id).value);
  for (std::int16_t v : probes) {
    ASSERT_EQ(tree.index.contains(v), std::binary_search(held.begin(), held.end(), v)) << v;
  }
}

// The level kept in every node is its depth, and the profile holds exactly the counts of the
// levels, root first, with no empty level at its end.
void check_levels(const search_tree& tree) {
  std::vector<level_count> counts;
  std::vector<node_id> level;
  if (tree.root != none) level.push_back(tree.root);
  while (!level.empty()) {
    std::vector<node_id> below;
    for (node_id id : level) {
      ASSERT_EQ(level_of(tree, id), counts.size())
          << "level of the node holding " << tree.at(id).value;
      if (tree.at(id).left != none) below.push_back(tree.at(id).left);
      if (tree.at(id).right != none) below.push_back(tree.at(id).right);
    }
    counts.push_back(static_cast<level_count>(level.size()));
    level.swap(below);
  }
  ASSERT_EQ(tree.levels.counts, counts);
}

// What a stream draws its values from and how often it does what.
struct stream_shape {
  const char* name;
  int low, high;                     // the range of values
  int runs;                          // percent of adds that start an ascending or descending run
  bool extremes;                     // values only at and next to the ends of the range and zero
  int add, del, find, query, clear;  // relative weights of the operations
  int steps;
};

const stream_shape shapes[] = {
    {"three values, many repeats", -1, 1, 0, false, 50, 35, 10, 4, 1, 1000},
    {"small range", 0, 20, 0, false, 50, 35, 10, 4, 1, 1000},
    {"small range, growing", -10, 10, 0, false, 70, 20, 6, 4, 0, 500},
    {"full range", INT16_MIN, INT16_MAX, 0, false, 60, 25, 10, 5, 0, 700},
    {"ascending and descending runs", -200, 200, 40, false, 60, 25, 10, 5, 0, 700},
    {"extremes", INT16_MIN, INT16_MAX, 0, true, 55, 30, 10, 5, 1, 1000},
    {"long runs over few values", -25, 25, 70, false, 62, 30, 4, 4, 0, 1500},
};

// A deletion rule, for the fast tree and for the plain one.
struct rule_pair {
  const char* name;
  deletion_rule fast;
  plain::rule reference;
};

const rule_pair rules[] = {
    {"leftrightmost", deletion_rule::left_rightmost, plain::rule::left_rightmost},
    {"predecessor", deletion_rule::predecessor, plain::rule::predecessor},
    {"successor", deletion_rule::successor, plain::rule::successor},
};

using stream_case = std::tuple<stream_shape, rule_pair>;

// Names the shape in failure messages.
void PrintTo(const stream_shape& shape, std::ostream* out) {
  *out << shape.name;
}
void PrintTo(const rule_pair& rule, std::ostream* out) {
  *out << rule.name;
}

// The shape's name without blanks and commas, and the rule's, as a test name.
std::string test_name(const ::testing::TestParamInfo<stream_case>& stream) {
  std::string name;
  for (const char* c = std::get<0>(stream.param).name; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name + "_" + std::get<1>(stream.param).name;
}

class tree_equivalence : public ::testing::TestWithParam<stream_case> {
 protected:
  const stream_shape& shape() const { return std::get<0>(GetParam()); }
  const rule_pair& rule() const { return std::get<1>(GetParam()); }
  // An empty fast tree under the case's rule.
  std::unique_ptr<search_tree> empty_fast_tree() const {
    auto tree = std::make_unique<search_tree>();
    tree->rule = rule().fast;
    return tree;
  }
  // The seed of the case's stream; `salt` tells the tests apart. Under the classic rule the
  // streams are those the tests have always run.
  unsigned seed(unsigned salt) const {
    std::string name = shape().name;
    if (rule().fast != deletion_rule::left_rightmost) name += rule().name;
    return static_cast<unsigned>(std::hash<std::string>{}(name)) + salt;
  }

  // Everything written to the result file, split at its line ends.
  std::vector<std::string> written_lines() {
    out_.sink->flush();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
  }

  // The next value of the stream: from the shape's range, or the next one of a run.
  std::int16_t next_value(const stream_shape& shape) {
    if (run_left_ > 0) {
      --run_left_;
      run_value_ += run_step_;
      if (run_value_ >= shape.low && run_value_ <= shape.high) {
        return static_cast<std::int16_t>(run_value_);
      }
      run_left_ = 0;
    }
    if (shape.extremes) {
      static const int extremes[] = {INT16_MIN, INT16_MIN + 1, -1, 0, 1, INT16_MAX - 1, INT16_MAX};
      return static_cast<std::int16_t>(extremes[random_() % 7]);
    }
    int v = std::uniform_int_distribution<int>(shape.low, shape.high)(random_);
    if (shape.runs > 0 && static_cast<int>(random_() % 100) < shape.runs) {
      run_left_ = static_cast<int>(random_() % 60);
      run_step_ = random_() % 2 == 0 ? 1 : -1;
      run_value_ = v;
    }
    return static_cast<std::int16_t>(v);
  }

  void agree_with_plain_descent(const stream_shape& shape, bool measure_every_step);

  std::mt19937 random_;
  int run_left_ = 0, run_step_ = 1, run_value_ = 0;
  temporary_result_file result_{"bstbench_equivalence"};
  text_file& out_ = result_.file;
  const std::string& path_ = result_.path;
};

// Runs the shape's stream on the tree and on the plain one side by side and compares them
// after every step: the shape and the links always, and the measures after every step or, when
// `measure_every_step` is false, only after one step in sixteen, so that the changes in between
// also run while nobody has asked for the levels (the profile is then not kept at all).
void tree_equivalence::agree_with_plain_descent(const stream_shape& shape,
                                                bool measure_every_step) {
  auto fast = empty_fast_tree();
  plain::tree reference(rule().reference);
  std::vector<std::string> expected;  // the result lines the plain tree calls for
  std::vector<int> step_of_line;
  const int total = shape.add + shape.del + shape.find + shape.query + shape.clear;
  bool asked = false;  // deep, level or the measures since the start or the last clear

  for (int step = 0; step < shape.steps; ++step) {
    SCOPED_TRACE(::testing::Message() << shape.name << ", step " << step);
    int pick = static_cast<int>(random_() % static_cast<unsigned>(total));
    std::size_t lines_before = expected.size();
    if ((pick -= shape.add) < 0) {
      std::int16_t v = next_value(shape);
      add_value(*fast, false, v, out_);
      reference.add(v);
      expected.push_back("ok");
    } else if ((pick -= shape.del) < 0) {
      std::int16_t v = next_value(shape);
      delete_value(v, *fast, false, out_);
      expected.push_back(reference.del(v) ? "ok" : "error");
    } else if ((pick -= shape.find) < 0) {
      std::int16_t v = next_value(shape);
      find_value(*fast, false, v, out_);
      bool found = reference.find(v);
      ASSERT_EQ(fast->root != none && fast->index.contains(v), found) << "find " << v;
      expected.push_back(found ? "ok" : "no");
    } else if ((pick -= shape.query) < 0) {
      std::vector<std::uint64_t> levels = reference.level_counts();
      switch (random_() % 4) {
        case 0:
          list_lkp(*fast, false, out_);
          expected.push_back(listing_line(reference.in_order()));
          break;
        case 1:
          list_klp(*fast, false, out_);
          expected.push_back(listing_line(reference.pre_order()));
          break;
        case 2:
          show_depth(*fast, false, out_);
          asked = true;
          expected.push_back(std::to_string(levels.size()));
          break;
        default: {
          int wanted = static_cast<int>(random_() % (levels.size() + 3)) - 1;
          show_level_count(*fast, false, static_cast<std::int16_t>(wanted), out_);
          asked = asked || fast->root != none;
          bool on_a_level = wanted >= 0 && wanted < static_cast<int>(levels.size());
          expected.push_back(std::to_string(on_a_level ? levels[wanted] : 0));
        }
      }
    } else {
      clear_tree(*fast, false, out_);
      asked = false;
      reference.clear();
      expected.push_back("ok");
    }
    for (std::size_t i = lines_before; i < expected.size(); ++i) step_of_line.push_back(step);

    // The shape, read straight from the links, and the measures as the queries see them.
    std::vector<std::int16_t> in_order;
    for (node_id id : fast_in_order(*fast)) in_order.push_back(fast->at(id).value);
    ASSERT_EQ(in_order, reference.in_order());
    ASSERT_EQ(fast_pre_order(*fast), reference.pre_order());
    check_links(*fast, random_);
    if (!measure_every_step && !asked) {
      ASSERT_FALSE(fast->levels.current) << "levels kept though nobody asked for them";
    }
    if (measure_every_step || random_() % 16 == 0) {
      std::vector<std::uint64_t> levels = reference.level_counts();
      ASSERT_EQ(tree_height(*fast, fast->root), static_cast<std::int64_t>(levels.size()));
      if (fast->root != none) {
        for (int level = -1; level <= static_cast<int>(levels.size()); ++level) {
          bool on_a_level = level >= 0 && level < static_cast<int>(levels.size());
          ASSERT_EQ(count_on_level(*fast, fast->root, 0, level), on_a_level ? levels[level] : 0u)
              << "level " << level;
        }
      }
      check_levels(*fast);
      asked = true;
    }
    if (::testing::Test::HasFatalFailure()) return;
  }

  std::vector<std::string> got = written_lines();
  for (std::size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    ASSERT_EQ(got[i], expected[i]) << "result line " << i << ", step " << step_of_line[i];
  }
  ASSERT_EQ(got.size(), expected.size());
}

TEST_P(tree_equivalence, AgreesWithThePlainDescentAfterEveryStep) {
  random_.seed(seed(0));
  agree_with_plain_descent(shape(), true);
}

// Levels asked for now and then: the first question after the start or a clear counts them,
// and the changes after it keep them, with the same answers as when every step asks.
TEST_P(tree_equivalence, AgreesWithThePlainDescentWhenAskedNowAndThen) {
  random_.seed(seed(3));
  agree_with_plain_descent(shape(), false);
}

// A subtree below the root is measured by a walk of its own, not from the kept counts.
TEST_P(tree_equivalence, MeasuresSubtreesBelowTheRoot) {
  const stream_shape& shape = this->shape();
  random_.seed(seed(1));
  auto fast = empty_fast_tree();
  for (int i = 0; i < 300; ++i) add_value(*fast, false, next_value(shape), out_);
  for (node_id id : fast_in_order(*fast)) {
    // Levels of the subtree below `id`, counted breadth first.
    std::vector<std::uint64_t> counts;
    std::vector<node_id> level{id};
    while (!level.empty()) {
      counts.push_back(level.size());
      std::vector<node_id> below;
      for (node_id n : level) {
        if (fast->at(n).left != none) below.push_back(fast->at(n).left);
        if (fast->at(n).right != none) below.push_back(fast->at(n).right);
      }
      level.swap(below);
    }
    ASSERT_EQ(tree_height(*fast, id), static_cast<std::int64_t>(counts.size()));
    ASSERT_EQ(count_on_level(*fast, id, 5, 5 + 1), counts.size() > 1 ? counts[1] : 0u);
    std::uint64_t nodes = 0;
    for (std::uint64_t c : counts) nodes += c;
    ASSERT_EQ(count_klp(*fast, id), static_cast<std::int64_t>(nodes));
  }
}

// The listings of every subtree: in-order follows the links below the root and comes from
// the index for the whole tree; pre-order walks the subtrees below its top levels side by side.
// Both must give the order of the links.
TEST_P(tree_equivalence, ListsSubtreesAndTheWholeTree) {
  const stream_shape& shape = this->shape();
  random_.seed(seed(2));
  auto fast = empty_fast_tree();
  for (int i = 0; i < 200; ++i) add_value(*fast, false, next_value(shape), out_);
  for (int i = 0; i < 60; ++i) delete_value(next_value(shape), *fast, false, out_);
  std::size_t skipped = written_lines().size();
  std::vector<std::string> expected;
  std::vector<node_id> subtrees = fast_in_order(*fast);
  for (node_id id : subtrees) {
    walk_lkp(*fast, id, [&](std::int16_t value, std::uint32_t times) {
      for (; times > 0; --times) write_text(out_, std::to_string(value) + " ");
    });
    write_line_end(out_);
    std::vector<std::int16_t> values;
    std::vector<node_id> pending;
    for (node_id n = id; n != none || !pending.empty(); n = fast->at(n).right) {
      for (; n != none; n = fast->at(n).left) pending.push_back(n);
      n = pending.back();
      pending.pop_back();
      values.push_back(fast->at(n).value);
    }
    expected.push_back(listing_line(values));

    walk_klp(*fast, id, [&](std::int16_t value) { write_text(out_, std::to_string(value) + " "); });
    write_line_end(out_);
    values.clear();
    for (std::vector<node_id> later{id}; !later.empty();) {
      const node& n = fast->at(later.back());
      later.pop_back();
      values.push_back(n.value);
      if (n.right != none) later.push_back(n.right);
      if (n.left != none) later.push_back(n.left);
    }
    expected.push_back(listing_line(values));
    ASSERT_EQ(count_klp(*fast, id), static_cast<std::int64_t>(values.size()));
  }
  std::vector<std::string> got = written_lines();
  got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(skipped));
  ASSERT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Streams, tree_equivalence,
                         ::testing::Combine(::testing::ValuesIn(shapes),
                                            ::testing::ValuesIn(rules)),
                         test_name);

}  // namespace
