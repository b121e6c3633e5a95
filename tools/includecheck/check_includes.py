#!/usr/bin/env python3
"""Checks the include graph of the game's sources (the quoted includes, paths from the root):

- no cycle between header files;
- no cycle between folders (the game's folders and engine/'s subfolders);
- every include goes down the layer order below (a folder includes its own layer and those
  below; folders of one layer do not include each other);
- no class cycle in the game's folders (a class's header and source are one unit: A's files
  include B's header and B's include A's);
- engine/ includes no game code.

Prints each problem on a line; exits 1 when there is any. Usage: check_includes.py [ROOT]"""
import os
import re
import sys

# The game's folders, top layer first; the folders of one entry are one layer. The play screen
# hosts the other screens (their tabs and panels); those talk back to it through gameui/HudListener.
GAME_LAYERS = [
    ["app"],
    ["playscreen"],
    ["collection", "settings", "startup", "tutorial"],
    ["gameui"],
    ["board"],
    ["services"],
    ["data"],
    ["catalogue"],
    ["platform"],
    ["engine"],
]
# engine/'s subfolders, top layer first: the scene's widgets, drawing (sprites, picking), sound,
# files and network, the scene tree (objects, components, sequences, tweens, scenes), utilities.
ENGINE_LAYERS = [["ui"], ["render"], ["audio"], ["io"], ["core"], ["util"]]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def rank_table(layers):
    return {name: len(layers) - i for i, layer in enumerate(layers) for name in layer}


GAME_RANK = rank_table(GAME_LAYERS)
ENGINE_RANK = rank_table(ENGINE_LAYERS)


def sources(root):
    for top in GAME_RANK:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "engine" and len(parts) > 2 else parts[0]


def graph(root):
    files = set(sources(root))
    edges = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        edges[path] = sorted({inc for inc in INCLUDE.findall(text) if inc in files})
    return edges


def cycles(edges):
    """Strongly connected components with more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found, counter = {}, {}, set(), [], [], [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, 0)]
        while work:
            node, child = work.pop()
            if child == 0:
                index[node] = low[node] = counter[0]
                counter[0] += 1
                stack.append(node)
                on_stack.add(node)
            targets = edges.get(node, [])
            if child < len(targets):
                work.append((node, child + 1))
                nxt = targets[child]
                if nxt not in index:
                    work.append((nxt, 0))
                elif nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
                continue
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    component.append(top)
                    if top == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def collapse(edges, key):
    """The graph of edges between key(node)s, without self edges."""
    out = {}
    for path, targets in edges.items():
        for target in targets:
            a, b = key(path), key(target)
            if a != b:
                out.setdefault(a, set()).add(b)
    return {k: sorted(v) for k, v in out.items()}


def order_problem(path, target):
    a, b = folder_of(path), folder_of(target)
    if a == b:
        return None
    top_a, top_b = a.split("/")[0], b.split("/")[0]
    if top_a == "engine" and top_b != "engine":
        return f"engine includes game code: {path} -> {target}"
    if top_a == "engine":
        sub_a, sub_b = a.split("/")[-1], b.split("/")[-1]
        if sub_a not in ENGINE_RANK or sub_b not in ENGINE_RANK:
            return f"engine folder outside the layer order: {path} -> {target}"
        if ENGINE_RANK[sub_b] >= ENGINE_RANK[sub_a]:
            return f"engine layer upwards: {path} -> {target}"
        return None
    if GAME_RANK[top_b] >= GAME_RANK[top_a]:
        kind = "sideways" if GAME_RANK[top_b] == GAME_RANK[top_a] else "upwards"
        return f"include {kind}: {path} -> {target}"
    return None


def problems(root):
    edges = graph(root)
    found = []
    headers = {p: [t for t in ts if t.endswith(".h")] for p, ts in edges.items() if p.endswith(".h")}
    for component in cycles(headers):
        found.append("header cycle: " + " <-> ".join(component))
    game_units = {p: ts for p, ts in edges.items() if not p.startswith("engine/")}
    for component in cycles(collapse(game_units, lambda p: os.path.splitext(p)[0])):
        found.append("class cycle: " + " <-> ".join(component))
    for component in cycles(collapse(edges, folder_of)):
        found.append("folder cycle: " + " <-> ".join(component))
    for path, targets in sorted(edges.items()):
        for target in targets:
            problem = order_problem(path, target)
            if problem:
                found.append(problem)
    return edges, found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    edges, found = problems(root)
    for line in found:
        print(line)
    print(f"includes: {sum(len(t) for t in edges.values())} in {len(edges)} files; {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
