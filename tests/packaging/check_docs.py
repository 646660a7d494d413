#!/usr/bin/python3
"""The maintainers' guide's table of test folders against the tree: every folder of tests/ that registers tests
has its row, every test a folder registers by name is named in that row (or matched by a `prefix_*` there), and a
row names no test, nor folder, that is not there.

    check_docs.py <source dir>
"""

import fnmatch
import re
import sys
from pathlib import Path

from report import report

ROW = re.compile(r"^\| `(tests/[^`]*)/` \|([^|]*)\|")
# "`tst_textfit` (and `_theme`, `_fallback`)": the base name and its suffixed siblings.
SIBLINGS = re.compile(r"`(\w+)` \(and ((?:`_[\w.]+`(?:, )?)+)\)")
# "`web_page.<engine>.<scenario>`": the tests of the prefix web_page.
NAMED = re.compile(r"`([\w.*]+?)(?:\.<[^`]*)?`")
# A name made with variables ("tst_scaling_${_scale}") stands for every name of its shape ("tst_scaling_*").
NAME = r"([\w.${}]+)"
REGISTERED = [
    re.compile(r"bidtally_add_qtest\(\s*" + NAME),
    re.compile(r"bidtally_add_python_(?:test|scenarios)\(\s*" + NAME),
    re.compile(r"add_test\(\s*NAME\s+" + NAME + r"(?=\s)"),
]


def table_rows(guide):
    """The rows of the guide's test-folder table: {folder: [test names and patterns named in its tests cell]}."""
    rows = {}
    for line in guide.read_text(encoding="utf-8").splitlines():
        match = ROW.match(line)
        if not match:
            continue
        cell = match.group(2)
        names = []
        for base, suffixes in SIBLINGS.findall(cell):
            names += [base + suffix for suffix in re.findall(r"`(_[\w.]+)`", suffixes)]
        names += [name for name in NAMED.findall(SIBLINGS.sub(lambda m: f"`{m.group(1)}`", cell))]
        rows[match.group(1)] = names
    return rows


def registered_tests(list_file):
    """The test names a folder's CMakeLists.txt registers, a name made of variables as a pattern."""
    text = re.sub(r"#.*", "", list_file.read_text(encoding="utf-8"))
    names = {re.sub(r"\$\{[^}]*\}", "*", name) for pattern in REGISTERED for name in pattern.findall(text)}
    return sorted(names)


def covered(test, names):
    """Whether the test (or the pattern of tests) TEST is one that the guide's NAMES name."""
    return any(test == name or test.startswith(name + ".") or ("*" in name and fnmatch.fnmatch(test, name))
               for name in names)


def registers(tests, name):
    """Whether a folder registering TESTS (names and patterns) has a test that NAME names."""
    return any(test.startswith("*") or fnmatch.fnmatch(name, test) or covered(test, [name])
               or fnmatch.fnmatch(test, name) for test in tests)


def main(source):
    source = Path(source)
    guide = source / "docs" / "HACKING.md"
    rows = table_rows(guide)
    failures = []
    if not rows:
        return report("docs", [f"{guide}: no table of test folders found"])
    folders = {str(path.parent.relative_to(source)): registered_tests(path)
               for path in sorted((source / "tests").rglob("CMakeLists.txt"))}
    for folder, tests in folders.items():
        if not any(test.strip("*") for test in tests):
            continue  # registers tests for other folders (a function that they call)
        if folder not in rows:
            failures.append(f"{guide.name}: no row for `{folder}/`, which registers {', '.join(tests)}")
            continue
        for test in tests:
            if "*" not in test and not covered(test, rows[folder]):
                failures.append(f"{guide.name}: the row of `{folder}/` does not name {test}")
    for folder, names in rows.items():
        if not (source / folder).is_dir():
            failures.append(f"{guide.name}: a row for `{folder}/`, which is not in the tree")
            continue
        tests = folders.get(folder, [])
        for name in names:
            if "_" in name and re.fullmatch(r"(tst|system|windows|web|fuzz|packaging|layers)_[\w.*]*", name) \
                    and not registers(tests, name):
                failures.append(f"{guide.name}: the row of `{folder}/` names {name}, which that folder does not "
                                "register")
    return report("docs", failures)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1]))
