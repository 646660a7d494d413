#!/usr/bin/env python3
"""Checks that every file naming the release agrees with the project version, that no other document names a
release, that the manual page is clean roff, and that the Debian packaging agrees with scripts/packages.txt and
LICENSE.

The metainfo, the manual page's .TH line and debian/changelog are written by hand for each release (its date and
what it brings), installed as they stand and validated as they stand; so they are checked here against the
version that CMake passes, not made from it. Everything else that shows a version takes it from the build, and
the documents' examples say <version>: a release touches those release files and project() alone.

Usage: check_release.py SOURCE-ROOT PROJECT-VERSION APP-ID"""
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from report import report

# Packages that every Debian package build has without naming them (build-essential).
BUILD_ESSENTIAL = {"build-essential", "gcc", "g++", "make", "libc6-dev", "dpkg-dev"}


def deb822(path):
    """The paragraphs of a Debian control-style file, as dicts of field name to value (continuations joined)."""
    paragraphs, fields, name = [], {}, None
    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        if not line.strip():
            if fields:
                paragraphs.append(fields)
            fields, name = {}, None
        elif line[0] in " \t":
            fields[name] += "\n" + line.strip()
        elif not line.startswith("#"):
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return paragraphs


def relations(value):
    """A relationship field as a list of entries, each a list of (package, restriction text) alternatives."""
    entries = []
    for entry in value.replace("\n", " ").split(","):
        if entry.strip() and not re.fullmatch(r"\s*\$\{[^}]+\}\s*", entry):
            alternatives = []
            for alternative in entry.split("|"):
                match = re.match(r"\s*([a-z0-9][a-z0-9+.-]+)\s*(\([^)]*\))?\s*(<[^>]*>)?\s*$", alternative)
                if not match:
                    raise ValueError(f"cannot read the relation {alternative!r}")
                alternatives.append((match.group(1), match.group(3) or ""))
            entries.append(alternatives)
    return entries


def package_lists(path):
    """scripts/packages.txt's sections ("# build: ...", "# run: ...") with their packages."""
    sections, current = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        heading = re.match(r"#\s*(\w+):", line)
        if heading:
            current = heading.group(1)
            sections.setdefault(current, [])
        elif line.split("#")[0].strip():
            sections[current].append(line.split("#")[0].strip())
    return sections


def version_forms(version):
    """The forms in which the program shows its version: the whole of it (<major>.<minor>.<patch>), the major and
    minor numbers of "Version <major>.<minor>", and the Windows version block's text, the minor number in two digits."""
    major, minor = (version.split(".") + ["0"])[:2]
    return [version, f"{major}.{minor}", f"{int(major)}.{int(minor):02d}"]


def typed_versions(line, version):
    """What names a release in a line of a document: the name or the word version followed by a number
    ("Bidtally", "bidtally_", "Bidtally-" or "version" and a number of the version's form), or, on a line that
    speaks of the version, one of the forms of this version as a number of its own. (Another program's version
    is written without the word: Qt 6.4.2.)"""
    found = re.findall(r"(?:[Bb]idtally[ _-]|\b[Vv]ersion:?\s+)v?\d+(?:\.\d+)+", line)
    if re.search(r"version", line, re.I):
        for form in version_forms(version):
            found += re.findall(r"(?<![\w.-])" + re.escape(form) + r"(?![\w-]|\.\d)", line)
    return list(dict.fromkeys(found))


def words(text):
    return " ".join(text.split())


def main():
    root, version, app_id = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    failures = []

    # The newest release of the metainfo, the Debian changelog and the manual page name this version.
    metainfo = ET.parse(root / f"resources/desktop/{app_id}.metainfo.xml").getroot()
    release = metainfo.find("releases/release")
    release_date = release.get("date") if release is not None else None
    if release is None or release.get("version") != version:
        failures.append(f"metainfo: the newest release is not {version}")

    changelog = (root / "debian/changelog").read_text(encoding="utf-8")
    head = re.match(r"bidtally \(([^)-]+)-([^)]+)\) \S+; urgency=\w+\n", changelog)
    if not head:
        failures.append(f"debian/changelog: the first line is not a bidtally entry: {changelog.splitlines()[0]!r}")
    elif head.group(1) != version:
        failures.append(f"debian/changelog: the newest entry is for {head.group(1)}, not {version}")
    trailer = re.search(r"^ -- .+ <.+>  \w{3}, (\d\d? \w{3} \d{4}) \d\d:\d\d:\d\d [+-]\d{4}$", changelog, re.M)
    if not trailer:
        failures.append("debian/changelog: the newest entry has no well-formed signature line")

    manual = root / "docs/bidtally.6"
    title = re.search(r'^\.TH BIDTALLY (\S+) (\S+) "([^"]*)"', manual.read_text(encoding="utf-8"), re.M)
    if not title:
        failures.append("docs/bidtally.6: no .TH line")
    else:
        if title.group(1) != "6":
            failures.append(f"docs/bidtally.6: .TH names section {title.group(1)}, the file is section 6")
        if title.group(3) != f"Bidtally {version}":
            failures.append(f"docs/bidtally.6: .TH names {title.group(3)!r}, not 'Bidtally {version}'")
        if title.group(2) != release_date:
            failures.append(f"docs/bidtally.6: dated {title.group(2)}, the release {release_date}")
    # The rest of the manual page and the documents name no release: their examples (bidtally --version, the names
    # of the packages) say <version>, so that they hold for every release.
    for document in ("docs/bidtally.6", "README.md", "docs/HACKING.md"):
        path = root / document
        if not path.is_file():
            failures.append(f"{document} is missing")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.startswith(".TH "):
                continue  # checked above
            named = typed_versions(line, version)
            if named:
                failures.append(f"{document}:{number}: names a release ({', '.join(named)}): write <version>")
    groff = shutil.which("groff")
    if groff is None:
        failures.append("groff is missing (Debian package groff-base)")
    else:
        lint = subprocess.run([groff, "-man", "-ww", "-z", str(manual)], capture_output=True, text=True)
        if lint.returncode != 0 or lint.stderr:
            failures.append(f"docs/bidtally.6: groff warns: {lint.stderr.strip()}")

    # debian/control builds with scripts/packages.txt's build part and depends on its fonts.
    lists = package_lists(root / "scripts/packages.txt")
    source, binary = deb822(root / "debian/control")[:2]
    build_depends = relations(source["Build-Depends"])
    unrestricted = {alts[0][0] for alts in build_depends if not alts[0][1]} - {"debhelper-compat"}
    expected = set(lists.get("build", [])) - BUILD_ESSENTIAL
    for missing in sorted(expected - unrestricted):
        failures.append(f"debian/control: Build-Depends lacks {missing} of packages.txt's build part")
    for extra in sorted(unrestricted - expected):
        failures.append(f"debian/control: Build-Depends has {extra}, which packages.txt's build part has not")
    # Only the package build's tests need the rest: the fonts of the run part, and tools of the tests part (the
    # layer test's python3).
    for_tests = set(lists.get("run", [])) | set(lists.get("tests", []))
    for alts in build_depends:
        name, restriction = alts[0]
        if restriction and (restriction != "<!nocheck>" or name not in for_tests):
            failures.append(f"debian/control: {name} {restriction} is not a package of packages.txt's run or tests "
                            "part that only the tests of the package build need")
    if not any(alts[0][0] == "debhelper-compat" for alts in build_depends):
        failures.append("debian/control: no debhelper-compat in Build-Depends")

    depends = relations(binary["Depends"])
    names = [[name for name, _ in alts] for alts in depends]
    for needed in ("${shlibs:Depends}", "${misc:Depends}"):
        if needed not in binary["Depends"]:
            failures.append(f"debian/control: Depends lacks {needed}")
    fonts = [alts for alts in names if any(n.startswith("fonts-") for n in alts)]
    # The design's Arial-like faces, one of them required; DejaVu Sans, which is always there through
    # fontconfig, must not stand among them, or it would satisfy the dependency alone.
    if fonts != [["fonts-liberation2", "fonts-liberation", "fonts-croscore"]]:
        failures.append(f"debian/control: the fonts of Depends are {fonts}")
    elif fonts[0][0] not in lists.get("run", []):
        failures.append(f"scripts/packages.txt: the run part lacks {fonts[0][0]}, the font the package depends on")
    if [alts[0][0] for alts in relations(binary.get("Recommends", ""))] != ["qt6-wayland"]:
        failures.append(f"debian/control: Recommends is {binary.get('Recommends')!r}, not qt6-wayland")

    # debian/copyright's Expat text is the licence the sources carry.
    copyright_paragraphs = deb822(root / "debian/copyright")
    licence_text = (root / "LICENSE").read_text(encoding="utf-8")
    expat = [p for p in copyright_paragraphs if p.get("License", "").startswith("Expat\n")]
    if not expat:
        failures.append("debian/copyright: no stand-alone Expat licence paragraph")
    else:
        text = expat[0]["License"].split("\n", 1)[1].replace("\n.\n", "\n\n")
        permission = licence_text[licence_text.index("Permission is hereby granted"):]
        if words(text) != words(permission):
            failures.append("debian/copyright: the Expat text differs from LICENSE")
    holder = re.search(r"Copyright \(c\) (.+)", licence_text)
    if holder and not any(p.get("Copyright") == holder.group(1).strip() for p in copyright_paragraphs):
        failures.append(f"debian/copyright: no Files paragraph names the holder of LICENSE, {holder.group(1)}")

    return report("release", failures)


if __name__ == "__main__":
    sys.exit(main())
