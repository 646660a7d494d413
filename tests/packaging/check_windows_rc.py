#!/usr/bin/env python3
"""Compiles the Windows resource script with MinGW's windres and reads the compiled version block and icon back.

Usage: check_windows_rc.py RC-FILE PROJECT-VERSION WORK-DIR"""
import re
import shutil
import subprocess
import tempfile
import sys
from pathlib import Path

from report import report

WINDRES = "x86_64-w64-mingw32-windres"


def main():
    rc, version, work = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    if shutil.which(WINDRES) is None:
        return report("windows rc", [f"{WINDRES} is missing (Debian package binutils-mingw-w64-x86-64)"])
    # A folder of this run's own, so that runs of the suite side by side do not share one; kept on a failure.
    work.mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(dir=work))
    res = work / "bidtally.res"
    # windres preprocesses with the MinGW C compiler when there is one; the script needs no Windows header,
    # so the host's preprocessor does as well.
    preprocessor = [] if shutil.which("x86_64-w64-mingw32-gcc") else ["--preprocessor=cpp"]
    # Run from elsewhere: the icon must be found beside the script, as rc.exe finds it.
    subprocess.run([WINDRES, *preprocessor, "-O", "res", "-i", str(rc.resolve()), "-o", str(res)], check=True,
                   cwd=work)
    decompiled = subprocess.run([WINDRES, "-O", "rc", "-i", str(res)], check=True, capture_output=True,
                                text=True).stdout
    strings = subprocess.run(["strings", "-el", str(res)], check=True, capture_output=True, text=True).stdout

    failures = []
    values = dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', decompiled))
    expected = {
        "FileDescription": "Assists Vorn Spaders",
        "FileVersion": "1.01",
        "ProductVersion": "1.01",
        "ProductName": "Bidtally",
        "OriginalFilename": "bidtally.exe",
    }
    for key, value in expected.items():
        if values.get(key) != value:
            failures.append(f'{key} is "{values.get(key)}", expected "{value}"')
        if value not in strings.splitlines():
            failures.append(f'"{value}" is not among the UTF-16 strings of the compiled block')
    if not values.get("CompanyName"):
        failures.append("CompanyName is empty")

    major, minor, patch = (version.split(".") + ["0", "0"])[:3]
    numbers = f"{major}, {minor}, {patch}, 0"
    for field in ("FILEVERSION", "PRODUCTVERSION"):
        if not re.search(rf"^\s*{field} {re.escape(numbers)}\s*$", decompiled, re.M):
            failures.append(f"{field} is not {numbers}")
    if not re.search(r"FILETYPE 0x1\b", decompiled):
        failures.append("FILETYPE is not an application")
    if not re.search(r'BLOCK "040904B0"', decompiled) or not re.search(r'"Translation", 0x409, 1200', decompiled):
        failures.append("the string table is not U.S. English Unicode, or the translation entry does not match it")

    group = re.search(r'"IDI_ICON1" 14 /\* RT_GROUP_ICON \*/.*?Has (\d+) elements', decompiled, re.S)
    if not group:
        failures.append("no icon group IDI_ICON1")
    elif int(group.group(1)) < 4:
        failures.append(f"icon group IDI_ICON1 has only {group.group(1)} pictures")

    if not failures:
        shutil.rmtree(work)
    return report("windows rc", failures)


if __name__ == "__main__":
    sys.exit(main())
