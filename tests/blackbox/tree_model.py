"""The tree the program builds from `add` lines, as the tests see it: values not greater than
a node's go left, greater ones right; its nodes in pre-order with level, side and whether a
sibling follows them."""
import collections
import random

# The trees the picture and outline tests draw: random trees over the whole value range and
# over 1..999 (with repeated values there), chains of 30 each way, and the README's tree.
_random = random.Random(20261224)
TREES = {
    "whole range, 40": _random.sample(range(-32768, 32768), 40),
    "whole range, 200": _random.sample(range(-32768, 32768), 200),
    "1..999, 40": _random.sample(range(1, 1000), 40),
    "1..999, 200": [_random.randint(1, 999) for _ in range(200)],
    "chain of 30 up": list(range(1, 31)),
    "chain of 30 down": list(range(30, 0, -1)),
    "worked example": [50, 30, 70, 20, 40, 60, 80, 35, 45, 65],
}

node = collections.namedtuple("node", "value level side later_sibling parent")


def preorder(values):
    """The nodes of the tree of `values` in pre-order (the KLP order), without recursion."""
    left, right, root = {}, {}, None
    for i, value in enumerate(values):
        if root is None:
            root = i
            continue
        at = root
        while True:
            links = left if value <= values[at] else right
            if at not in links:
                links[at] = i
                break
            at = links[at]
    nodes, stack = [], [(root, 0, "", False, None)] if root is not None else []
    while stack:
        at, level, side, later, parent = stack.pop()
        index = len(nodes)
        nodes.append(node(values[at], level, side, later, parent))
        # Right pushed first so that the left subtree comes out first.
        if at in right:
            stack.append((right[at], level + 1, "R", False, index))
        if at in left:
            stack.append((left[at], level + 1, "L", at in right, index))
    return nodes


def script(values, *commands):
    """A script that adds `values` and then runs `commands`, CR LF line ends."""
    lines = [b"add %d" % v for v in values] + [c.encode() for c in commands]
    return b"".join(line + b"\r\n" for line in lines)
