#!/usr/bin/env python3
"""tools/check-layers on small crafted trees: what it must refuse, and what it must let pass.

Usage: check_layers_test.py PATH_TO_CHECK_LAYERS
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = None

ORDER = textwrap.dedent("""\
    # Architecture

    ```layers
    base
    input audio   # siblings
    game
    app
    ```
    """)


def make_tree(root, files, order=ORDER):
    if order is not None:
        os.makedirs(os.path.join(root, "docs"), exist_ok=True)
        with open(os.path.join(root, "docs", "architecture.md"), "w") as f:
            f.write(order)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run(files, order=ORDER):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root, files, order)
        done = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr


# A tree that keeps to the order: every include points to its own folder or down.
CLEAN = {
    "src/base/Log.h": "#pragma once\n",
    "src/input/Keys.h": '#include "base/Log.h"\n',
    "src/audio/Mixer.cpp": '#include "audio/Mixer.h"\n#include "base/Log.h"\n',
    "src/audio/Mixer.h": "#pragma once\n",
    "src/game/Party.cpp": '#include "input/Keys.h"\n#include "audio/Mixer.h"\n#include <vector>\n',
    "src/app/Main.cpp": '#include "game/Party.h"\n#include "base/Log.h"\n',
    "src/main.cpp": '#include "app/Main.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        status, out, err = run(CLEAN)
        self.assertEqual((status, out), (0, ""), err)

    def test_refused_includes_name_file_line_and_both_folders(self):
        # (file, its text, the line of the bad include, words the report must carry)
        cases = [
            ("src/base/Log.cpp", '#include "base/Log.h"\n\n#include "game/Party.h"\n', 3,
             ["base", "game", "above"]),
            ("src/input/Keys.cpp", '  #  include "app/Main.h"  // spaced\n', 1, ["input", "app", "above"]),
            ("src/audio/Mixer2.cpp", '#include "input/Keys.h"\n', 1, ["audio", "input", "sibling"]),
            ("src/game/Hero.h", '#pragma once\n#include "nowhere/Thing.h"\n', 2, ["game", "nowhere"]),
        ]
        for path, text, line, words in cases:
            with self.subTest(path=path):
                status, out, _ = run({**CLEAN, path: text})
                self.assertEqual(status, 1, out)
                lines = out.splitlines()
                self.assertEqual(len(lines), 1, out)
                self.assertTrue(lines[0].startswith(f"{path}:{line}: "), out)
                for word in words:
                    self.assertIn(word, lines[0])

    def test_folder_missing_from_the_order_fails(self):
        status, out, _ = run({**CLEAN, "src/extra/Thing.cpp": '#include "base/Log.h"\n'})
        self.assertEqual(status, 1)
        self.assertIn("src/extra/", out)

    def test_every_upward_include_is_reported(self):
        files = {**CLEAN,
                 "src/base/A.cpp": '#include "app/Main.h"\n#include "game/Party.h"\n',
                 "src/game/B.cpp": '#include "app/Main.h"\n'}
        status, out, _ = run(files)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(l.split(": ")[0] for l in out.splitlines()),
                         ["src/base/A.cpp:1", "src/base/A.cpp:2", "src/game/B.cpp:1"])

    def test_unreadable_order_is_a_clear_error(self):
        cases = [
            ("no order file", None, "cannot read"),
            ("no block", "# Architecture\n\nbase, then app.\n", "no ```layers block"),
            ("unclosed block", "```layers\nbase\n", "never closed"),
            ("folder twice", "```layers\nbase\ngame\nbase\n```\n", "named twice"),
            ("empty block", "```layers\n```\n", "names no folder"),
        ]
        for name, order, message in cases:
            with self.subTest(name):
                status, out, err = run(CLEAN, order)
                self.assertEqual(status, 2, out + err)
                self.assertIn(message, err)
                self.assertNotIn("Traceback", err)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: check_layers_test.py PATH_TO_CHECK_LAYERS")
    CHECKER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
