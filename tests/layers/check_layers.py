#!/usr/bin/env python3
"""Reads every #include line under src/ and fails on one that runs against the layers.

The layers, top to bottom: app -> shell -> catalogue, scoresheet -> ui. A folder may include its own headers and
those of the layers below it; the logic of catalogue and scoresheet sees Qt Core only; ui sees Qt only. A
failure names the file, the line and the include.
"""
import pathlib
import re
import sys

# What each folder's files may include with quotes, as the folder of the included header ("" is a generated
# header such as BuildInfo.h, which has no folder).
ALLOWED = {
    "app": {"app", "shell", "catalogue", "scoresheet", "ui", ""},
    "shell": {"shell", "catalogue", "scoresheet", "ui", ""},
    "catalogue": {"catalogue", "ui"},
    "scoresheet": {"scoresheet", "ui"},
    "ui": {"ui"},
}
# Files of the Qt Core-only logic: their angle-bracket includes must come from Qt Core or the standard library.
LOGIC = {
    "catalogue": {"Catalogue"},
    "scoresheet": {"NumberReading", "NumberPattern", "EntryCheck", "Tally"},
}
QT_NOT_CORE = re.compile(r"^(Qt(Gui|Widgets|Network|Test)/|Q(Widget|Label|Color|Palette|Font|Pixmap|Image|Icon|"
                         r"Clipboard|GuiApplication|Application|Painter|Screen|Window|Abstract.*View|.*Box|.*Edit|"
                         r"Accessible.*|Action|Menu.*|StatusBar|Style.*|Dialog)\b)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check(src):
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            problems.append(f"{path}: is in no layer ({layer})")
            continue
        is_logic = path.stem in LOGIC.get(layer, set())
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{path}:{number}: #include {kind}{name}{'>' if kind == '<' else kind}"
            if kind == '"':
                folder = name.split("/")[0] if "/" in name else ""
                if "/" not in name and layer in ("catalogue", "scoresheet", "ui"):
                    problems.append(f"{where}: write the folder ({layer}/...)")
                elif folder not in ALLOWED[layer]:
                    problems.append(f"{where}: {layer}/ may not include {folder or 'generated'} headers")
                elif is_logic and folder != layer:
                    problems.append(f"{where}: the logic sees Qt Core only")
            elif is_logic and QT_NOT_CORE.match(name):
                problems.append(f"{where}: the logic sees Qt Core only")
            elif layer == "ui" and not (name.startswith("Q") or name.startswith("q") or "/" not in name and
                                        name.islower()):
                problems.append(f"{where}: ui/ includes Qt and the standard library only")
    return problems


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers app -> shell -> catalogue, scoresheet -> ui")
        return 1
    print(f"layers: every include under {src} runs one way down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
