#!/usr/bin/env python3
"""Holds every layer's includes to its link lines.

Usage: check_layers.py SOURCE_DIR LAYER_MAP

LAYER_MAP (build/layers.txt, written by CMake) has one line per layer: its target, its folder
under src/ and the targets it links directly. A file in a layer's folder may include its own
headers and those of the layers its target links; an include of any other layer's folder skips a
layer, and each one is named with its file and line. Exit status 1 when there is one.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)


def read_map(path):
    layers = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split()
        if len(fields) >= 2:
            layers[fields[1]] = (fields[0], set(fields[2:]))
    return layers


def skipped_includes(source_dir, layers):
    target_of = {folder: target for folder, (target, _) in layers.items()}
    found = []
    for folder, (target, links) in sorted(layers.items()):
        for path in sorted((source_dir / "src" / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                other = match.group(1)
                if other == folder or other not in target_of or target_of[other] in links:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{path.relative_to(source_dir)}:{line}: includes {other}/, "
                             f"but {target} does not link {target_of[other]}")
    return found


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source_dir = pathlib.Path(argv[1])
    layers = read_map(argv[2])
    if not layers:
        print(f"{argv[2]}: no layers listed", file=sys.stderr)
        return 2
    found = skipped_includes(source_dir, layers)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
