// The ways a deletion can fill the place of the node it removes. The tree keeps one for its
// whole life; every deletion, and everything that explains one, follows it.
#pragma once

enum class deletion_rule {
  // The program's own classic rule: a node with a left child gives its place to the rightmost
  // node of its left subtree, even when it has no right child; otherwise its right child takes
  // the place.
  left_rightmost,
  // A leaf goes; a node with one child gives its place to that child and its subtree; a node
  // with two children to the rightmost node of its left subtree (its in-order predecessor).
  predecessor,
  // As `predecessor`, but a node with two children gives its place to the leftmost node of its
  // right subtree (its in-order successor).
  successor,
};
