#include "picture/draw_subtree.h"

#include <algorithm>
#include <string>
#include <utility>

#include "graphics/graphics.h"
#include "runtime/number_text.h"

namespace {

constexpr std::int16_t node_colour = white_colour;

// Coordinates stay within a few hundred pixels, well inside the facility's 16-bit range.
std::int16_t pixel(std::int64_t v) {
  return static_cast<std::int16_t>(v);
}

// A node whose subtrees are still being drawn, and how far its drawing has got.
struct pending_node {
  node_id id;
  span area;
  std::int64_t depth;
  node_placement place;
  enum class step { draw_self, after_left, after_right } next;
  child_side side;
  std::uint32_t described;  // its index in the tree described, when one is
};

// Puts the child `id` of the node on top of `stack`, which owns `area`, on the stack to be drawn
// next. The reference to the top does not outlive this: the stack may move its nodes.
void push_child(std::vector<pending_node>& stack, node_id id, const span& area, child_side side) {
  const std::int64_t depth = stack.back().depth + 1;
  stack.push_back({id, area, depth, {}, pending_node::step::draw_self, side, 0});
}

// Adds the node on top of `stack` to `described`, below the node that is the next one down;
// `units` gives its place in the tidy layout.
void describe_node(std::vector<pending_node>& stack, const search_tree& tree,
                   const tidy_positions& units, drawn_tree& described) {
  pending_node& top = stack.back();
  const std::uint32_t parent = stack.size() > 1 ? stack[stack.size() - 2].described : 0;
  top.described = static_cast<std::uint32_t>(described.nodes.size());
  described.nodes.push_back({tree.at(top.id).value, static_cast<std::uint32_t>(top.depth - 1),
                             top.side, parent, top.place.centre_x, top.place.centre_y,
                             top.place.radius_x, top.place.radius_y, units.x[top.id]});
}

// The width in pixels of `text` in the 8 by 8 font.
std::int64_t text_width(const std::string& text) {
  return static_cast<std::int64_t>(text.size()) * 8;
}

// Where a node's label starts: left of the outline, or, where that would leave the screen,
// right of the outline and of the value's text. It keeps a character's width (and the
// character picture's bracket) clear of both, also when the value is marked with brackets.
std::int64_t label_x(const node_placement& place, const std::string& label,
                     const std::string& value) {
  constexpr std::int64_t bracket = 8;
  constexpr std::int64_t gap = 10;
  const std::int64_t left =
      std::min(place.centre_x - place.radius_x, place.centre_x - bracket) - text_width(label) - gap;
  if (left >= bracket) return left;
  return std::max(place.centre_x + place.radius_x, place.centre_x + text_width(value) + bracket) +
         gap;
}

// What a step frame adds to a node once its value is drawn: the label beside the ellipse, and
// the empty link a search ended at, as a short stroke from the bottom point to a small ring
// where the missing child would hang. The caller moves back to the bottom point afterwards.
void draw_node_emphasis(node_id id, const node_placement& place, const std::string& value,
                        const picture_emphasis& emphasis, child_side side,
                        const tidy_drawing* tidy) {
  auto label = emphasis.labels.find(id);
  if (label != emphasis.labels.end()) {
    set_colour(emphasis.label_colour);
    if (tidy == nullptr) {
      text_at(pixel(label_x(place, label->second, value)), pixel(place.centre_y - 4),
              label->second);
    } else {
      std::int64_t x = 0, y = 0;
      tidy_label_corner(place, static_cast<std::int64_t>(label->second.size()),
                        side == child_side::right, tidy->text_scale, tidy->width, x, y);
      text_at(pixel(x), pixel(y), label->second);
    }
  }
  if (emphasis.empty.parent == id) {
    // In the tidy layout the empty link reaches a quarter unit aside, where no node stands.
    const std::int64_t reach =
        tidy != nullptr ? tidy->unit / 4 : std::max<std::int64_t>(place.radius_x, 6);
    const std::int64_t drop = std::max<std::int64_t>(place.radius_y, 6);
    const std::int64_t end_x = place.centre_x + (emphasis.empty.right ? reach : -reach);
    set_colour(emphasis.empty.colour);
    move_to(pixel(place.centre_x), pixel(place.bottom_y));
    line_to(pixel(end_x), pixel(place.bottom_y + drop));
    ellipse(pixel(end_x), pixel(place.bottom_y + drop + 3), 0, 360, 3, 3);
  }
}

// Draws one node: the edge from its parent (below the root), its ellipse and value, and the
// move to its bottom point, where its children's edges start; with emphasis, in the colours it
// gives and with what it adds.
node_placement draw_node(const search_tree& tree, const pending_node& pending,
                         const std::vector<std::uint64_t>& sizes, std::int64_t tree_height,
                         const picture_emphasis* emphasis, const tidy_drawing* tidy,
                         std::vector<value_box>* values) {
  const node_id id = pending.id;
  const std::int64_t depth = pending.depth;
  const node& n = tree.at(id);
  const node_placement place =
      tidy != nullptr ? tidy->places[id]
                      : place_node(pending.area, {sizes[n.left], sizes[id], tree_height, depth});
  if (depth != 1) {
    if (emphasis != nullptr) set_colour(emphasis->edge_colour(id));
    line_to(pixel(place.centre_x), pixel(place.top_y));
  }
  set_colour(emphasis != nullptr ? emphasis->node_colour(id) : node_colour);
  ellipse(pixel(place.centre_x), pixel(place.centre_y), 0, 360, pixel(place.radius_x),
          pixel(place.radius_y));
  std::string value;
  append_decimal(value, n.value);
  text_at(pixel(place.text_x), pixel(place.text_y), value);
  if (values != nullptr) {
    values->push_back({place.text_x, place.text_y, static_cast<std::int64_t>(value.size())});
  }
  if (emphasis != nullptr) draw_node_emphasis(id, place, value, *emphasis, pending.side, tidy);
  move_to(pixel(place.centre_x), pixel(place.bottom_y));
  return place;
}

}  // namespace

void draw_subtree(const search_tree& tree, node_id subtree, const span& area,
                  const std::vector<std::uint64_t>& sizes, std::int64_t tree_height,
                  std::int64_t depth, const picture_emphasis* emphasis, const tidy_drawing* tidy,
                  std::vector<value_box>* values) {
  std::vector<pending_node> stack;
  // The tree as plain data, for the drivers that write the tree itself, with its tidy layout
  // (a document takes that one whatever the picture's layout).
  const bool describing = tree_wanted();
  drawn_tree described;
  tidy_positions own_units;
  if (describing && tidy == nullptr) own_units = lay_out_tidy(tree, subtree);
  const tidy_positions& units = tidy != nullptr ? tidy->positions : own_units;
  stack.push_back({subtree, area, depth, {}, pending_node::step::draw_self, child_side::root, 0});
  while (!stack.empty()) {
    pending_node& top = stack.back();
    const node& n = tree.at(top.id);
    switch (top.next) {
      case pending_node::step::draw_self: {
        top.place = draw_node(tree, top, sizes, tree_height, emphasis, tidy, values);
        if (describing) describe_node(stack, tree, units, described);
        top.next = pending_node::step::after_left;
        if (n.left != none) {
          span left = top.area;
          left.right = top.place.left_child_right;
          push_child(stack, n.left, left, child_side::left);
        }
        break;
      }
      case pending_node::step::after_left: {
        if (n.left != none) move_to(pixel(top.place.centre_x), pixel(top.place.bottom_y));
        top.next = pending_node::step::after_right;
        if (n.right != none) {
          span right = top.area;
          right.left = top.place.right_child_left;
          push_child(stack, n.right, right, child_side::right);
        }
        break;
      }
      case pending_node::step::after_right: {
        if (n.right != none) move_to(pixel(top.place.centre_x), pixel(top.place.bottom_y));
        stack.pop_back();
        break;
      }
    }
  }
  if (describing) describe_tree(std::move(described));
}
