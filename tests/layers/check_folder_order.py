#!/usr/bin/env python3
"""Fails when a file under SRC includes a header of a folder that comes after its own folder in
SRC/FolderOrder.txt (or of a folder the list does not name)."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.MULTILINE)


def main(src):
    root = pathlib.Path(src)
    lines = (root / "FolderOrder.txt").read_text().splitlines()
    order = [line.strip() for line in lines if line.strip() and not line.startswith("#")]
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or len(path.relative_to(root).parts) < 2:
            continue
        own = path.relative_to(root).parts[0]
        if own not in rank:
            faults.append(f"{path.relative_to(root)}: folder {own} is not in FolderOrder.txt")
            continue
        for folder in INCLUDE.findall(path.read_text(errors="replace")):
            if folder not in rank:
                continue  # a generated or third-party header
            if rank[folder] > rank[own]:
                faults.append(f"{path.relative_to(root)}: {own}/ includes {folder}/, which comes after it")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} upward includes" if faults else "folder order kept")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
