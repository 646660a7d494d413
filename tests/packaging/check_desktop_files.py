#!/usr/bin/env python3
"""Validates the desktop entry and the AppStream metainfo with their reference tools, and checks the entries
that tie them to the program.

Usage: check_desktop_files.py DESKTOP-DIR PROJECT-VERSION APP-ID"""
import configparser
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from report import report


def run_validator(command, failures):
    result = subprocess.run(command, capture_output=True, text=True)
    print(result.stdout, result.stderr, sep="", end="")
    if result.returncode != 0:
        failures.append(f"{' '.join(command)} exited with {result.returncode}")


def main():
    folder, version, app_id = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    desktop = folder / f"{app_id}.desktop"
    metainfo = folder / f"{app_id}.metainfo.xml"
    failures = []
    missing = [path.name for path in (desktop, metainfo) if not path.is_file()]
    if missing:
        print(f"FAIL: {folder} has no {' and no '.join(missing)}, the files named after the application id")
        return 1

    run_validator(["desktop-file-validate", str(desktop)], failures)
    run_validator(["appstreamcli", "validate", "--no-net", "--explain", str(metainfo)], failures)

    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str
    entry.read(desktop, encoding="utf-8")
    group = entry["Desktop Entry"]
    expected = {
        "Type": "Application",
        "Name": "Bidtally",
        "Exec": "bidtally",
        "Icon": app_id,
        "Terminal": "false",
        "Categories": "Game;CardGame;",
    }
    for key, value in expected.items():
        if group.get(key) != value:
            failures.append(f"{desktop.name}: {key}={group.get(key)}, expected {value}")
    if "Vorn Duruvi" not in group.get("Comment", ""):
        failures.append(f"{desktop.name}: the Comment does not tell what the program is for")

    root = ET.parse(metainfo).getroot()
    if root.tag != "component" or root.get("type") != "desktop-application":
        failures.append("metainfo: not a desktop-application component")

    def text(path):
        node = root.find(path)
        return None if node is None else (node.text or "").strip()

    for path, value in (("id", app_id), ("metadata_license", "CC0-1.0"), ("project_license", "MIT"),
                        ("name", "Bidtally"), ("launchable[@type='desktop-id']", desktop.name)):
        if text(path) != value:
            failures.append(f"metainfo: <{path}> is {text(path)!r}, expected {value!r}")
    if root.find("description/p") is None:
        failures.append("metainfo: no description")
    image = text("screenshots/screenshot[@type='default']/image")
    if not image or not image.startswith("https://example.org/bidtally/") or not image.endswith(".png"):
        failures.append(f"metainfo: default screenshot is {image!r}")
    releases = root.findall("releases/release")
    if not releases or releases[0].get("version") != version or not releases[0].get("date"):
        failures.append(f"metainfo: the newest release is not {version} with a date")

    licence = Path(folder, "../../LICENSE").resolve()
    if not licence.is_file() or not licence.read_text(encoding="utf-8").startswith("MIT License"):
        failures.append("LICENSE is not the MIT licence named in the metainfo")

    return report("desktop files", failures)


if __name__ == "__main__":
    sys.exit(main())
