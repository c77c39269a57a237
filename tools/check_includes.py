#!/usr/bin/env python3
"""Checks that the game's folders include one another one way only.

Which folder may use which is read from the root CMakeLists.txt, from the lines
`teko_folder_library(<folder> USES <folder>...)`: a folder may include its own headers and those
of the folders it uses. Only platform/ may include SDL or Box2D. Prints one line per forbidden
include ("file:line: folder includes X") and exits 1 when there is any, 0 otherwise.

    python3 tools/check_includes.py [ROOT]
"""
import pathlib
import re
import sys

LIBRARY = re.compile(r"teko_folder_library\(\s*(\w+)((?:\s+[^()]*)?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ENGINE_ONLY = re.compile(r"^(SDL2?/|SDL[_.]|box2d/)")
ENGINE = "platform"


def allowed_uses(cmake_text):
    """{folder: set of folders it may include}, from the library declarations."""
    uses = {}
    for match in LIBRARY.finditer(cmake_text):
        name, rest = match.group(1), match.group(2).split()
        listed, section = set(), None
        for word in rest:
            if word.isupper():
                section = word
            elif section == "USES":
                listed.add(word)
        uses[name] = listed | {name}
    return uses


def check(root):
    root = pathlib.Path(root)
    uses = allowed_uses((root / "CMakeLists.txt").read_text())
    faults = []
    for folder, may in sorted(uses.items()):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            rel = path.relative_to(root)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(2)
                if ENGINE_ONLY.match(target) and folder != ENGINE:
                    faults.append(f"{rel}:{number}: {folder} includes {target} (only {ENGINE}/ may)")
                    continue
                if match.group(1) != '"':
                    continue
                if ".." in pathlib.PurePosixPath(target).parts:
                    faults.append(f"{rel}:{number}: {folder} includes {target} (a path out of its folder)")
                    continue
                top = target.split("/", 1)[0]
                if "/" in target and top in uses and top not in may:
                    faults.append(f"{rel}:{number}: {folder} includes {target} ({folder} may use "
                                  f"{', '.join(sorted(may))})")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
