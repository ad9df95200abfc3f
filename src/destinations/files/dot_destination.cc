#include "destinations/files/dot_destination.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "destinations/files/tree_file_destination.h"
#include "runtime/number_text.h"

namespace {

constexpr std::uint32_t no_child = std::numeric_limits<std::uint32_t>::max();

// ordering=out keeps each node's out-edges left to right in the order written: left child,
// the invisible middle, right child. The middle's heavy edge holds it straight under its
// parent, so the parent stands between its children, or beside a lone one.
constexpr char head[] =
    "// A binary search tree drawn by bstbench. Lay it out with dot, for example\r\n"
    "//   dot -Tpdf tree.dot -o tree.pdf\r\n"
    "digraph tree {\r\n"
    "  ordering=out;\r\n"
    "  node [shape=circle];\r\n"
    "  edge [arrowhead=none];\r\n";
constexpr char middle_style[] = " [style=invis, label=\"\", width=0.1, height=0.1];\r\n";
constexpr char middle_edge_style[] = " [style=invis, weight=100];\r\n";
constexpr char tail[] = "}\r\n";

// A node's children as indexes into the tree's nodes, no_child where one is missing.
struct children {
  std::uint32_t left = no_child, right = no_child;
};

// The children of every node of `tree`, read from the parent and side of each node.
std::vector<children> children_of(const drawn_tree& tree) {
  std::vector<children> result(tree.nodes.size());
  for (std::uint32_t i = 0; i < tree.nodes.size(); ++i) {
    const drawn_node& n = tree.nodes[i];
    if (n.side == child_side::left) result[n.parent].left = i;
    if (n.side == child_side::right) result[n.parent].right = i;
  }
  return result;
}

// The node name `kind` and `index`: n for the tree's nodes, m for the invisible middles.
void append_name(std::string& out, char kind, std::uint32_t index) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, index);
  out += kind;
  out.append(digits, end.ptr);
}

// The edge from the tree's node `from` to the node `kind` `to`, without its end.
void append_edge(std::string& out, std::uint32_t from, char kind, std::uint32_t to) {
  out += "  ";
  append_name(out, 'n', from);
  out += " -> ";
  append_name(out, kind, to);
}

// The edges of node `i` in their order, with its invisible middle when it has children.
void append_links(std::string& out, std::uint32_t i, const children& c) {
  if (c.left == no_child && c.right == no_child) return;
  if (c.left != no_child) {
    append_edge(out, i, 'n', c.left);
    out += ";\r\n";
  }
  out += "  ";
  append_name(out, 'm', i);
  out += middle_style;
  append_edge(out, i, 'm', i);
  out += middle_edge_style;
  if (c.right != no_child) {
    append_edge(out, i, 'n', c.right);
    out += ";\r\n";
  }
}

}  // namespace

std::string dot_graph(const drawn_tree& tree) {
  std::string out = head;
  out.reserve(out.size() + tree.nodes.size() * 120);
  for (std::uint32_t i = 0; i < tree.nodes.size(); ++i) {
    out += "  ";
    append_name(out, 'n', i);
    out += " [label=\"";
    append_decimal(out, tree.nodes[i].value);
    out += "\"];\r\n";
  }
  const std::vector<children> links = children_of(tree);
  for (std::uint32_t i = 0; i < tree.nodes.size(); ++i) append_links(out, i, links[i]);
  out += tail;
  return out;
}

std::unique_ptr<picture_destination> open_dot_destination(const std::string& path) {
  return open_tree_file_destination(path, "picture", driver_number::dot, dot_graph);
}
