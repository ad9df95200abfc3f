#include "destinations/files/dot_destination.h"

#include <gtest/gtest.h>

#include "tree_tool_run.h"

namespace {

// An empty tree is only ever drawn as a step of a run (a paint of an empty tree draws nothing),
// so it is reached here rather than through the program.
TEST(DotGraph, EmptyTreeGivesAnEmptyGraphThatDotReads) {
  const std::string graph = dot_graph({});
  EXPECT_EQ(graph.find("n0"), std::string::npos);
  EXPECT_NE(graph.find("digraph"), std::string::npos);
  EXPECT_TRUE(lines_end_with_cr_lf(graph));
  if (!tool_found("dot")) GTEST_SKIP() << "dot is needed (scripts/install-deps)";
  EXPECT_TRUE(tool_accepts({{"tree.dot", graph}}, "dot -Tplain tree.dot"));
}

TEST(DotGraph, LabelsAreTheValuesWithTheirSign) {
  const std::string graph = dot_graph({{{-32768, 0, child_side::root, 0, 300, 200, 150, 100},
                                        {-32768, 1, child_side::left, 0, 150, 300, 75, 50}}});
  EXPECT_NE(graph.find("n0 [label=\"-32768\"]"), std::string::npos);
  EXPECT_NE(graph.find("n1 [label=\"-32768\"]"), std::string::npos);
  EXPECT_TRUE(lines_end_with_cr_lf(graph));
}

}  // namespace
