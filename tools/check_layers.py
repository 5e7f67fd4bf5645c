#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails on an include that points back up the drawn order of folders.

The order is the ```layers block of docs/architecture.md, which says how to
read it. Every `#include "folder/..."` line of the drawn libraries' files is
checked against it; each fault is printed as `file:line: ...` naming both
folders. Exit status: 0 when every include keeps the order, 1 on a fault,
2 when the drawing itself cannot be read.

    tools/check_layers.py [--root CHECKOUT]
"""

from __future__ import annotations

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path, PurePosixPath

DRAWING = PurePosixPath("docs/architecture.md")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
HEADER = re.compile(r"^(?P<name>[^\s:][^:]*):\s+(?P<root>\S+)"
                    r"(?:\s+\((?P<target>[^)]*)\))?(?:\s+uses\s+(?P<uses>.+))?$")


class DrawingError(Exception):
    pass


UNDRAWN = object()  # where a file of no drawn folder stands


@dataclass
class Library:
    name: str
    root: PurePosixPath  # a folder holding the library's folders, or one file
    is_file: bool
    uses: list = field(default_factory=list)
    layers: list = field(default_factory=list)  # bottom first; each a list of folders


@dataclass
class Place:
    library: Library
    folder: str | None  # None: a library of one file
    layer: int

    def name(self):
        return str(self.library.root / self.folder) if self.folder else str(self.library.root)


def drawn_block(text):
    lines, inside = [], False
    for number, line in enumerate(text.splitlines(), 1):
        if not inside and line.strip() == "```layers":
            inside = True
        elif inside and line.strip() == "```":
            return lines
        elif inside:
            lines.append((number, line.split("#", 1)[0].rstrip()))
    raise DrawingError(f"{DRAWING}: no ```layers block")


def read_drawing(text):
    """The libraries, top first as drawn, and the folders on their way out."""
    libraries, leaving, current = [], [], None
    for number, line in drawn_block(text):
        if not line:
            continue
        where = f"{DRAWING}:{number}"
        if line[0].isspace():
            if current is None or current.is_file:
                raise DrawingError(f"{where}: folders drawn outside a library's folder")
            current.layers.insert(0, line.split())
            continue
        header = HEADER.match(line)
        if not header:
            raise DrawingError(f"{where}: not 'name: root (target) uses ...'")
        name, root = header["name"].strip(), header["root"]
        if name == "leaving":
            leaving.append(PurePosixPath(root))
            current = None
            continue
        uses = [u.strip() for u in header["uses"].split(",")] if header["uses"] else []
        current = Library(name, PurePosixPath(root), not root.endswith("/"), uses)
        libraries.append(current)

    by_name = {lib.name: lib for lib in libraries}
    places = {}
    for lib in libraries:
        for used in lib.uses:
            if used not in by_name:
                raise DrawingError(f"{DRAWING}: {lib.name} uses {used}, which is not drawn")
        for index, layer in enumerate(lib.layers):
            for folder in layer:
                # Includes name a folder only by its first path element: two
                # libraries' folders of one name could not be told apart.
                if folder in places:
                    raise DrawingError(f"{DRAWING}: folder {folder} drawn twice")
                places[folder] = Place(lib, folder, index)
    return libraries, places, leaving


def reachable(library, by_name):
    """The libraries `library` uses, and those they use in turn."""
    seen, todo = set(), list(library.uses)
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(by_name[name].uses)
    return seen


def place_of(path, libraries, places, leaving):
    """Where a source file stands: its Place, None in a folder on its way
    out, UNDRAWN in no drawn folder."""
    if any(root in path.parents for root in leaving):
        return None
    for lib in libraries:
        if lib.is_file and lib.root == path:
            return Place(lib, None, 0)
    for lib in libraries:
        if not lib.is_file and lib.root in path.parents:
            inner = path.relative_to(lib.root).parts
            if len(inner) > 1 and inner[0] in places and places[inner[0]].library is lib:
                return places[inner[0]]
    return UNDRAWN


def fault(source, target, by_name):
    """Why an include from `source` to `target` points the wrong way, or None."""
    if source.library is target.library:
        if source.folder == target.folder or target.layer < source.layer:
            return None
        if target.layer == source.layer:
            return f"{source.name()} includes its sibling {target.name()}; siblings do not know each other"
        return f"{source.name()} includes {target.name()}, which is drawn above it"
    if target.library.name in reachable(source.library, by_name):
        return None
    return (f"{source.name()} ({source.library.name}) includes {target.name()} "
            f"({target.library.name}), a library it does not use")


def check(root):
    libraries, places, leaving = read_drawing((root / DRAWING).read_text(encoding="utf-8"))
    by_name = {lib.name: lib for lib in libraries}
    leaving_names = {p.name for p in leaving}
    scanned = sorted({lib.root if not lib.is_file else lib.root.parent for lib in libraries},
                     key=lambda p: len(p.parts))
    scanned = [s for s in scanned if not any(o in s.parents for o in scanned)]

    faults, files, includes = [], 0, 0
    for folder in scanned:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            path = PurePosixPath(file.relative_to(root).as_posix())
            source = place_of(path, libraries, places, leaving)
            if source is None:
                continue
            if source is UNDRAWN:
                faults.append(f"{path}: {path.parent}/ is not drawn in {DRAWING}")
                continue
            files += 1
            lines = file.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, 1):
                include = INCLUDE.match(line)
                if not include or "/" not in include[1]:
                    continue  # a generated header, such as galvora_version.h
                includes += 1
                first = include[1].split("/", 1)[0]
                if first in leaving_names:
                    continue
                if first not in places:
                    faults.append(f"{path}:{number}: {source.name()} includes {first}/, "
                                  f"which is not drawn in {DRAWING}")
                    continue
                why = fault(source, places[first], by_name)
                if why:
                    faults.append(f"{path}:{number}: {why}")
    # A check that reads nothing passes everything: a moved tree or a broken
    # pattern must not look like a clean one.
    if not faults and includes == 0:
        faults.append(f"no include line found under {', '.join(map(str, scanned))}")
    return faults, files, includes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent,
                        help="the checkout (default: this script's)")
    args = parser.parse_args()
    try:
        faults, files, includes = check(args.root)
    except (DrawingError, OSError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    for line in faults:
        print(line, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the order of {DRAWING}", file=sys.stderr)
        return 1
    print(f"check_layers: {includes} includes in {files} files keep the order of {DRAWING}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
