// What a step frame emphasises in the picture of the tree: nodes and the edges into them in
// colours of the 16-colour palette, a text beside a node, and the empty link where a search
// ended. A paint emphasises nothing and is drawn in colour 15 alone.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "tree/node.h"

// The colours of the emphasis, each one that reads on the black picture and stands apart from
// the white of the rest of the tree and from the others.
namespace emphasis_colour {
constexpr std::int16_t plain = 15;        // white: everything not emphasised
constexpr std::int16_t path = 14;         // yellow: the nodes compared and the edges followed
constexpr std::int16_t subject = 12;      // light red: the node added, found or removed
constexpr std::int16_t replacement = 10;  // light green: the node that takes a removed one's place
constexpr std::int16_t moving_up = 13;    // light magenta: the nodes that move up a level
constexpr std::int16_t level = 11;        // light cyan: the nodes of the level asked for
constexpr std::int16_t order = 14;        // yellow: the places in a walk's order
}  // namespace emphasis_colour

// The link of a node that a search found empty.
struct empty_link {
  node_id parent = none;  // none: no empty link is shown
  bool right = false;
  std::int16_t colour = emphasis_colour::subject;
};

// Everything a step frame emphasises; what is not named is drawn as a paint draws it.
struct picture_emphasis {
  std::unordered_map<node_id, std::int16_t> node_colours;  // outline and value
  std::unordered_map<node_id, std::int16_t> edge_colours;  // the edge from the parent
  std::unordered_map<node_id, std::string> labels;         // drawn beside the node
  std::int16_t label_colour = emphasis_colour::order;
  empty_link empty;

  // The colour of `id`'s node, or of the edge into it, colour 15 unless emphasised.
  std::int16_t node_colour(node_id id) const { return colour_in(node_colours, id); }
  std::int16_t edge_colour(node_id id) const { return colour_in(edge_colours, id); }

 private:
  static std::int16_t colour_in(const std::unordered_map<node_id, std::int16_t>& colours,
                                node_id id) {
    auto found = colours.find(id);
    return found == colours.end() ? emphasis_colour::plain : found->second;
  }
};
