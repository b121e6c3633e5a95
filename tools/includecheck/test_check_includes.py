#!/usr/bin/env python3
"""The include check on small trees: each planted fault is reported, and a tree that keeps the
layer order passes."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# A tree that keeps every rule: each file includes only downwards or inside its folder.
CLEAN = {
    "engine/util/Log.h": "",
    "engine/core/Component.h": '#include "engine/util/Log.h"',
    "engine/render/Sprite.h": '#include "engine/core/Component.h"',
    "board/Board.h": '#include "engine/render/Sprite.h"',
    "board/Board.cpp": '#include "board/Board.h"\n#include "board/Visitor.h"',
    "board/Visitor.h": "",
    "gameui/Popup.h": '#include "board/Board.h"',
    "collection/Lottery.cpp": '#include "gameui/Popup.h"',
    "playscreen/Hud.cpp": '#include "collection/Lottery.h"\n#include "gameui/Popup.h"',
    "collection/Lottery.h": "",
}

# (fault, files added to or replacing the clean tree, the line expected)
CASES = [
    ("header cycle", {"board/Visitor.h": '#include "board/Board.h"', "board/Board.h": '#include "board/Visitor.h"'},
     "header cycle: board/Board.h <-> board/Visitor.h"),
    ("class cycle through sources", {"board/Visitor.cpp": '#include "board/Board.h"'},
     "class cycle: board/Board <-> board/Visitor"),
    ("screen includes the screen above it", {"collection/Lottery.cpp": '#include "playscreen/Hud.h"',
                                            "playscreen/Hud.h": ""},
     "include upwards: collection/Lottery.cpp -> playscreen/Hud.h"),
    ("screens of one layer", {"tutorial/Help.cpp": '#include "collection/Lottery.h"'},
     "include sideways: tutorial/Help.cpp -> collection/Lottery.h"),
    ("folder cycle", {"board/Visitor.h": '#include "gameui/Popup.h"'}, "folder cycle: board <-> gameui"),
    ("engine layer upwards", {"engine/core/Scene.cpp": '#include "engine/render/Sprite.h"'},
     "engine layer upwards: engine/core/Scene.cpp -> engine/render/Sprite.h"),
    ("engine includes the game", {"engine/core/Scene.cpp": '#include "board/Board.h"'},
     "engine includes game code: engine/core/Scene.cpp -> board/Board.h"),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text + "\n")
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_a_tree_in_layer_order_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("0 problems", out)

    def test_each_planted_fault_is_reported(self):
        for fault, change, expected in CASES:
            with self.subTest(fault):
                code, out = run({**CLEAN, **change})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out.splitlines())


if __name__ == "__main__":
    unittest.main()
