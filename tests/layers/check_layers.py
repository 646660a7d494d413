#!/usr/bin/env python3
"""Reads every #include line under src/ and fails on one that runs against the layers.

The layers, top to bottom: app -> shell -> catalogue, scoresheet -> ui. A folder may include its own headers and
those of the layers below it. A panel's logic stands in a folder named logic/ inside the panel's folder
(catalogue/logic/, scoresheet/logic/): whatever file stands there is logic, sees Qt Core only and includes only
the headers of its own logic folder. ui sees Qt only. The folder is the library as well: each folder's
CMakeLists.txt adds its files to the one library its place names. A failure names the file, the line and what
is wrong.
"""
import pathlib
import re
import sys

# What the files of each top folder may include with quotes, as the top folder of the included header ("" is a
# generated header such as BuildInfo.h, which has no folder).
ALLOWED = {
    "app": {"app", "shell", "catalogue", "scoresheet", "ui", ""},
    "shell": {"shell", "catalogue", "scoresheet", "ui", ""},
    "catalogue": {"catalogue", "ui"},
    "scoresheet": {"scoresheet", "ui"},
    "ui": {"ui"},
}
# The folders whose includes always name the folder (no generated header reaches them).
NAMED = {"catalogue", "scoresheet", "ui"}
# The library of each place: a top folder, or a logic folder inside one.
LIBRARY = {
    "app": "bidtally_app",
    "shell": "bidtally_widgets",
    "catalogue": "bidtally_widgets",
    "scoresheet": "bidtally_widgets",
    "ui": "bidtally_ui",
    "logic": "bidtally_logic",
}
LOGIC = "logic"
QT_NOT_CORE = re.compile(r"^(Qt(Gui|Widgets|Network|Test)/|Q(Widget|Label|Color|Palette|Font|Pixmap|Image|Icon|"
                         r"Clipboard|GuiApplication|Application|Painter|Screen|Window|Abstract.*View|.*Box|.*Edit|"
                         r"Accessible.*|Action|Menu.*|StatusBar|Style.*|Dialog)\b)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = re.compile(r"\b(?:target_sources|add_library|qt_add_library)\s*\(\s*([A-Za-z0-9_]+)")


def place(parts):
    """The place of a path below src/, as its parts: (top folder, whether it is in that folder's logic/)."""
    return parts[0], len(parts) > 2 and parts[1] == LOGIC


def check_include(layer, is_logic, kind, name):
    """What is wrong with one include of a file at (layer, is_logic), or None."""
    if kind == '"':
        if "/" not in name:
            if layer in NAMED or is_logic:
                return f"write the folder ({layer}/...)"
            return None if "" in ALLOWED[layer] else f"{layer}/ may not include generated headers"
        folder, in_logic = place(name.split("/"))
        if is_logic:
            if folder != layer or not in_logic:
                return f"{layer}/{LOGIC}/ sees Qt Core and its own {LOGIC}/ folder only"
        elif folder not in ALLOWED[layer]:
            return f"{layer}/ may not include {folder} headers"
        return None
    if is_logic and QT_NOT_CORE.match(name):
        return f"{layer}/{LOGIC}/ sees Qt Core only"
    if layer == "ui" and not (name.startswith("Q") or name.startswith("q") or "/" not in name and name.islower()):
        return "ui/ includes Qt and the standard library only"
    return None


def check_libraries(src):
    """Each folder's CMakeLists.txt adds its files to the library of its place, and to no other."""
    problems = []
    for lists in sorted(src.rglob("CMakeLists.txt")):
        parts = lists.relative_to(src).parts[:-1]
        if not parts:
            continue  # the top file defines the libraries and the executable
        layer, in_logic = place(parts + ("",))
        if layer not in ALLOWED:
            continue  # reported with the folder's sources
        wanted = LIBRARY[LOGIC] if in_logic else LIBRARY[layer]
        for number, line in enumerate(lists.read_text(encoding="utf-8").splitlines(), 1):
            match = SOURCES.search(line.split("#")[0])
            if match and match.group(1) != wanted:
                problems.append(f"{lists}:{number}: {'/'.join(parts)}/ adds files to {match.group(1)}; "
                                f"its place makes it {wanted}")
    return problems


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        layer, is_logic = place(path.relative_to(src).parts)
        if layer not in ALLOWED:
            problems.append(f"{path}: is in no layer ({layer})")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            problem = check_include(layer, is_logic, kind, name)
            if problem:
                closing = ">" if kind == "<" else kind
                problems.append(f"{path}:{number}: #include {kind}{name}{closing}: {problem}")
    return problems + check_libraries(src)


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} place(s) against the layers app -> shell -> catalogue, scoresheet -> ui, "
              f"each panel -> its {LOGIC}/")
        return 1
    print(f"layers: every include under {src} runs one way down, and every folder builds into its own library")
    return 0


if __name__ == "__main__":
    sys.exit(main())
