#!/usr/bin/env python3
"""Compiles the Windows resource script that CMake made with MinGW's windres and reads the compiled version
block, icon and manifest back.

Usage: check_windows_rc.py RC-FILE PROJECT-VERSION COMPANY-NAME APP-ID WORK-DIR"""
import re
import shutil
import subprocess
import tempfile
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from report import report

WINDRES = "x86_64-w64-mingw32-windres"


def main():
    rc, version, company, app_id, work = Path(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], Path(sys.argv[5])
    major, minor, patch = (version.split(".") + ["0", "0"])[:3]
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
    # windres writes a quote inside a text as two, and a backslash escaped.
    values = {key: re.sub(r'""|\\(.)', lambda m: m.group(1) or '"', value)
              for key, value in re.findall(r'VALUE "(\w+)", "((?:[^"\\]|""|\\.)*)"', decompiled)}
    # The version texts are the major number and the minor number in two digits: 1.1.0 reads "1.01".
    version_text = f"{int(major)}.{int(minor):02d}"
    expected = {
        "FileDescription": "Assists Vorn Spaders",
        "FileVersion": version_text,
        "ProductVersion": version_text,
        "ProductName": "Bidtally",
        "OriginalFilename": "bidtally.exe",
        "CompanyName": company,
    }
    for key, value in expected.items():
        if values.get(key) != value:
            failures.append(f'{key} is "{values.get(key)}", expected "{value}"')
        if value not in strings.splitlines():
            failures.append(f'"{value}" is not among the UTF-16 strings of the compiled block')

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

    # The manifest that the script embeds names the program's assembly after the application id, with the
    # version in four numbers.
    manifest = rc.parent / "bidtally.manifest"
    if not re.search(r'^1 24 "bidtally\.manifest"', rc.read_text(encoding="utf-8"), re.M):
        failures.append("the resource script does not embed bidtally.manifest as the application manifest")
    elif not manifest.is_file():
        failures.append(f"{manifest} is missing")
    else:
        identity = ET.parse(manifest).getroot().find("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
        wanted = {"name": app_id, "version": f"{major}.{minor}.{patch}.0", "type": "win32"}
        found = {key: None if identity is None else identity.get(key) for key in wanted}
        if found != wanted:
            failures.append(f"the manifest's assembly identity is {found}, expected {wanted}")

    if not failures:
        shutil.rmtree(work)
    return report("windows rc", failures)


if __name__ == "__main__":
    sys.exit(main())
