// A plain search tree that works the way the tree's rules are written down: insertion by
// descent, searches by the left-then-right pass, the replacement found by walking `right`
// links (or `left` links for the successor), and the links of a deletion written in their
// stated order. The fast tree is checked
// against it; it is slow on deep trees and needs no index.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plain {

// One node: a value and its two subtrees, nothing else.
struct node {
  std::int16_t value;
  node* left = nullptr;
  node* right = nullptr;
};

// How a deletion fills the place of the node it removes.
enum class rule {
  left_rightmost,  // the rightmost node of the left subtree, even without a right child
  predecessor,     // one child takes the place; of two, the rightmost node of the left subtree
  successor,       // one child takes the place; of two, the leftmost node of the right subtree
};

// How the replacement of a removed node was chosen.
enum class kind {
  unset,
  right_clear,  // the left child, which has no right child
  right,        // the rightmost node of the left subtree, deeper down
  left,         // the right child of a node with no left child
  left_child,   // the left child of a node with no right child (textbook rules)
  left_clear,   // two children: the right child, which has no left child (successor)
  leftmost,     // two children: the leftmost node of the right subtree, deeper down (successor)
};

// The tree and the store that owns its nodes; released nodes stay in the store until clear.
class tree {
 public:
  explicit tree(rule deletion = rule::left_rightmost) : rule_(deletion) {}

  // Descends to a free link (greater goes right, else left) and attaches a new node there.
  void add(std::int16_t value) {
    node* fresh = make(value);
    if (root_ == nullptr) {
      root_ = fresh;
      return;
    }
    node* parent = root_;
    for (;;) {
      node*& link = value > parent->value ? parent->right : parent->left;
      if (link == nullptr) {
        link = fresh;
        return;
      }
      parent = link;
    }
  }

  // True when the left-then-right pass descent meets a node holding `value`.
  bool find(std::int16_t value) const {
    node* parent = nullptr;
    bool stepped_left = false;
    return root_ != nullptr && locate(value, parent, stepped_left) != nullptr;
  }

  // Removes the node that the descent meets first holding `value`; false when there is none.
  bool del(std::int16_t value) {
    if (root_ == nullptr) return false;
    node* parent = nullptr;
    bool stepped_left = false;
    node* located = locate(value, parent, stepped_left);
    node* replacement_parent = nullptr;
    kind how = kind::unset;
    node* replacement = pick_replacement(located, replacement_parent, how);
    if (located == nullptr) return false;
    if (parent == nullptr) {
      root_ = replacement;
    } else if (stepped_left) {
      parent->left = replacement;
    } else {
      parent->right = replacement;
    }
    if (replacement != nullptr) {
      if (how == kind::right) {
        replacement_parent->right = replacement->left;
        replacement->left = located->left;
        replacement->right = located->right;
      } else if (how == kind::right_clear) {
        replacement->right = located->right;
      } else if (how == kind::leftmost) {
        replacement_parent->left = replacement->right;
        replacement->right = located->right;
        replacement->left = located->left;
      } else if (how == kind::left_clear) {
        replacement->left = located->left;
      }
    }
    ++released_;
    return true;
  }

  // How deleting `value` would fill its place: `unset` for a leaf, also for a value not held.
  kind removal(std::int16_t value) const {
    if (root_ == nullptr) return kind::unset;
    node* parent = nullptr;
    bool stepped_left = false;
    node* replacement_parent = nullptr;
    kind how = kind::unset;
    pick_replacement(locate(value, parent, stepped_left), replacement_parent, how);
    return how;
  }

  // Forgets every node.
  void clear() {
    root_ = nullptr;
    store_.clear();
    released_ = 0;
  }

  // The values in pre-order ("KLP").
  std::vector<std::int16_t> pre_order() const {
    std::vector<std::int16_t> out;
    std::vector<const node*> pending;
    if (root_ != nullptr) pending.push_back(root_);
    while (!pending.empty()) {
      const node* n = pending.back();
      pending.pop_back();
      out.push_back(n->value);
      if (n->right != nullptr) pending.push_back(n->right);
      if (n->left != nullptr) pending.push_back(n->left);
    }
    return out;
  }

  // The values in in-order ("LKP").
  std::vector<std::int16_t> in_order() const {
    std::vector<std::int16_t> out;
    std::vector<const node*> pending;
    const node* n = root_;
    while (n != nullptr || !pending.empty()) {
      while (n != nullptr) {
        pending.push_back(n);
        n = n->left;
      }
      n = pending.back();
      pending.pop_back();
      out.push_back(n->value);
      n = n->right;
    }
    return out;
  }

  // The number of nodes on each level, root first; its size is the height.
  std::vector<std::uint64_t> level_counts() const {
    std::vector<std::uint64_t> counts;
    std::vector<const node*> level;
    if (root_ != nullptr) level.push_back(root_);
    while (!level.empty()) {
      counts.push_back(level.size());
      std::vector<const node*> below;
      for (const node* n : level) {
        if (n->left != nullptr) below.push_back(n->left);
        if (n->right != nullptr) below.push_back(n->right);
      }
      level.swap(below);
    }
    return counts;
  }

  // The number of nodes in the tree.
  std::uint64_t size() const { return store_.size() - released_; }

  // The root, for walks of a test's own; null for an empty tree.
  const node* root() const { return root_; }

  // What a deletion of `value` would do, by the same descent and choice as del.
  struct deletion_choice {
    const node* removed = nullptr;      // null when no node holds the value
    const node* replacement = nullptr;  // null for a leaf
    kind how = kind::unset;
  };
  deletion_choice choose_deletion(std::int16_t value) const {
    deletion_choice choice;
    if (root_ == nullptr) return choice;
    node* parent = nullptr;
    bool stepped_left = false;
    node* located = locate(value, parent, stepped_left);
    node* replacement_parent = nullptr;
    choice.replacement = pick_replacement(located, replacement_parent, choice.how);
    choice.removed = located;
    return choice;
  }

  // The nodes the left-then-right passes stand on, in order, for `value`: the nodes compared.
  std::vector<const node*> pass_path(std::int16_t value) const {
    std::vector<const node*> path;
    const node* current = root_;
    if (current == nullptr) return path;
    path.push_back(current);
    while (current->value != value) {
      const node* before = current;
      if (value < current->value) {
        if (current->left == nullptr) break;
        current = current->left;
        path.push_back(current);
      }
      if (value > current->value) {
        if (current->right == nullptr) break;
        current = current->right;
        path.push_back(current);
      }
      if (current == before) break;
    }
    return path;
  }

 private:
  node* make(std::int16_t value) {
    store_.push_back(std::make_unique<node>());
    store_.back()->value = value;
    return store_.back().get();
  }

  // The pass descent: equal ends it; less steps left, then greater steps right.
  node* locate(std::int16_t value, node*& parent, bool& stepped_left) const {
    node* current = root_;
    for (;;) {
      if (current->value == value) return current;
      if (value < current->value) {
        if (current->left == nullptr) return nullptr;
        parent = current;
        stepped_left = true;
        current = current->left;
      }
      if (value > current->value) {
        if (current->right == nullptr) return nullptr;
        parent = current;
        stepped_left = false;
        current = current->right;
      }
    }
  }

  // By the rule: the only child of a node with one (under the textbook rules), the successor
  // in the right subtree found by walking `left` links (for two children under `successor`),
  // else the predecessor in the left subtree, found by walking `right` links, or the right
  // child.
  node* pick_replacement(node* removed, node*& replacement_parent, kind& how) const {
    replacement_parent = nullptr;
    if (removed == nullptr) return nullptr;
    if (rule_ != rule::left_rightmost && removed->left != nullptr && removed->right == nullptr) {
      how = kind::left_child;
      return removed->left;
    }
    if (rule_ == rule::successor && removed->left != nullptr && removed->right != nullptr) {
      node* c = removed->right;
      how = kind::left_clear;
      while (c->left != nullptr) {
        how = kind::leftmost;
        replacement_parent = c;
        c = c->left;
      }
      return c;
    }
    if (removed->left != nullptr) {
      node* c = removed->left;
      how = kind::right_clear;
      while (c->right != nullptr) {
        how = kind::right;
        replacement_parent = c;
        c = c->right;
      }
      return c;
    }
    if (removed->right != nullptr) {
      how = kind::left;
      return removed->right;
    }
    return nullptr;
  }

  rule rule_;
  node* root_ = nullptr;
  std::vector<std::unique_ptr<node>> store_;
  std::uint64_t released_ = 0;
};

}  // namespace plain
