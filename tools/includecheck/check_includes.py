#!/usr/bin/env python3
"""Checks the include graph of the game's sources: no cycle between classes (a header and its
source are one unit), none between folders, and each engine/ subfolder includes only the engine
subfolders at or below its layer.
Prints each problem on a line; exits 1 when there is any. Usage: check_includes.py [ROOT]"""
import os
import re
import sys

SOURCE_FOLDERS = ["engine", "platform", "catalogue", "data", "services", "board", "gameui", "collection",
                  "playscreen", "startup", "settings", "tutorial", "app"]
# engine/ layers, lowest first: a subfolder may include its own layer and those below.
ENGINE_LAYERS = ["util", "core", "io", "audio", "render", "ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(root):
    for top in SOURCE_FOLDERS:
        base = os.path.join(root, top)
        for folder, _, files in os.walk(base):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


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


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    edges = graph(root)
    problems = []
    unit_edges = {}
    for path, targets in edges.items():
        unit = os.path.splitext(path)[0]
        for target in targets:
            other = os.path.splitext(target)[0]
            if other != unit:
                unit_edges.setdefault(unit, set()).add(other)
    for component in cycles({k: sorted(v) for k, v in unit_edges.items()}):
        problems.append("class cycle: " + " <-> ".join(component))
    folder_edges = {}
    for path, targets in edges.items():
        for target in targets:
            a, b = folder_of(path), folder_of(target)
            if a != b:
                folder_edges.setdefault(a, set()).add(b)
    for component in cycles({k: sorted(v) for k, v in folder_edges.items()}):
        problems.append("folder cycle: " + " <-> ".join(component))
    for path, targets in sorted(edges.items()):
        if not path.startswith("engine/"):
            continue
        own = folder_of(path).split("/")[-1]
        for target in targets:
            if not target.startswith("engine/"):
                problems.append(f"engine includes game code: {path} -> {target}")
                continue
            other = folder_of(target).split("/")[-1]
            if own in ENGINE_LAYERS and other in ENGINE_LAYERS and ENGINE_LAYERS.index(other) > ENGINE_LAYERS.index(own):
                problems.append(f"engine layer upwards: {path} -> {target}")
    for line in problems:
        print(line)
    print(f"includes: {sum(len(t) for t in edges.values())} in {len(edges)} files; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
