#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/check_layers.py over trees of one source file each, under a small
# drawing: which include lines it lets through and which it names.
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the checkout
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402

DRAWING = """\
Prose around the block is not read.

```layers
app:      top/main.cpp  (app)   uses lib
lib:      lib/          (lib)   uses base
    high
    left  right         # siblings
    bottom
base:     base/         (base)
    atoms
leaving:  lib/old/
```
"""

# (file, included path, what the fault says; None when the include keeps the order)
CASES = [
    ("lib/high/a.h", "bottom/b.h", None),
    ("lib/high/a.h", "high/b.h", None),
    ("lib/left/a.h", "atoms/b.h", None),
    ("top/main.cpp", "atoms/b.h", None),  # what a used library uses
    ("lib/high/a.h", "generated.h", None),
    ("lib/old/a.h", "high/b.h", None),
    ("lib/bottom/a.h", "old/b.h", None),
    ("lib/bottom/a.h", "high/b.h", "lib/bottom includes lib/high, which is drawn above it"),
    ("lib/left/a.h", "right/b.h", "lib/left includes its sibling lib/right"),
    ("base/atoms/a.h", "bottom/b.h", "base/atoms (base) includes lib/bottom (lib), a library it does not use"),
    ("lib/high/a.h", "nowhere/b.h", "lib/high includes nowhere/, which is not drawn"),
]


def tree(root, files):
    (root / "docs").mkdir()
    (root / "docs/architecture.md").write_text(DRAWING, encoding="utf-8")
    for name, text in files.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text, encoding="utf-8")


class CheckLayersTest(unittest.TestCase):
    def test_each_include_against_the_drawing(self):
        for file, included, fault in CASES:
            with self.subTest(file=file, included=included), tempfile.TemporaryDirectory() as folder:
                root = Path(folder)
                # Beside it, an include the order allows, so that no tree is
                # without one; the case's own file comes second and wins.
                tree(root, {"top/main.cpp": '#include "high/c.h"\n', file: f'#pragma once\n#include "{included}"\n'})
                faults, _, _ = check_layers.check(root)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(f"{file}:2: {fault}"), faults[0])

    def test_a_file_of_no_drawn_folder_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            tree(Path(folder), {"lib/stray/a.h": '#include "atoms/b.h"\n'})
            faults, _, _ = check_layers.check(Path(folder))
            self.assertEqual(faults, ["lib/stray/a.h: lib/stray/ is not drawn in docs/architecture.md"])

    def test_a_tree_without_include_lines_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            tree(Path(folder), {"lib/high/a.h": "#pragma once\n"})
            faults, _, _ = check_layers.check(Path(folder))
            self.assertEqual(len(faults), 1)
            self.assertIn("no include line found", faults[0])

    def test_a_folder_drawn_twice_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            tree(Path(folder), {"lib/high/a.h": '#include "bottom/b.h"\n'})
            drawing = Path(folder) / "docs/architecture.md"
            drawing.write_text(DRAWING.replace("    atoms", "    atoms bottom"), encoding="utf-8")
            with self.assertRaisesRegex(check_layers.DrawingError, "bottom drawn twice"):
                check_layers.check(Path(folder))


if __name__ == "__main__":
    unittest.main()
