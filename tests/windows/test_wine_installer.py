#!/usr/bin/python3
"""The installer as a Windows user meets it, under Wine in a prefix of the test's own: installed silently for every
user (/S) and then for the current user only (/S /CurrentUser); each time the files, the Start menu shortcut and
the uninstall entry of "Apps & features" are checked, the program is started from the path the shortcut names and
ended with File, Exit, and the uninstaller named by the uninstall entry is run silently; then nothing of it may be
left: no file, no shortcut, no registry key or value. The portable zip holds the same exe.

Usage: test_wine_installer.py SETUP.EXE WINTOOL.EXE PORTABLE.ZIP BIDTALLY.EXE PROJECT-VERSION"""

import os
import re
import struct
import sys
import zipfile
from pathlib import Path

import pefile

import winedesktop
from check_windows_exe import version_strings
from winedesktop import check, harness, log, wait_for

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Bidtally"
# Windows' own scratch folders, where a running uninstaller leaves its copy for Windows to delete at the next start.
SCRATCH = re.compile(r"/(temp|tmp)(/|$)", re.I)


def shortcut_target(path):
    """The local path a Windows shell link (.lnk) points at."""
    data = Path(path).read_bytes()
    check(len(data) > 0x4C and struct.unpack_from("<I", data, 0)[0] == 0x4C, f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    check(flags & 0x2, f"{path} has no link information with a local path")  # HasLinkInfo
    header_size = struct.unpack_from("<I", data, offset + 4)[0]
    if header_size >= 0x24:
        unicode_offset = struct.unpack_from("<I", data, offset + 0x1C)[0]
        start = offset + unicode_offset
        end = data.index(b"\0\0", start)
        end += (end - start) % 2
        return data[start:end].decode("utf-16-le")
    base_offset = struct.unpack_from("<I", data, offset + 0x10)[0]
    start = offset + base_offset
    return data[start:data.index(b"\0", start)].decode("mbcs" if os.name == "nt" else "latin-1")


def files_of(root):
    """Every file and folder under root, as paths relative to it, leaving out Windows' scratch folders."""
    found = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            relative = os.path.relpath(os.path.join(folder, name), root)
            if not SCRATCH.search("/" + relative.replace(os.sep, "/")):
                found.add(relative)
    return found


def registry_values(s, root):
    """{name: (type, data)} of the uninstall key under root (HKLM or HKCU), or None when it is not there."""
    result = s.wine(["wine", "reg", "query", f"{root}\\{UNINSTALL_KEY}"], check_rc=False)
    if "REG_" not in result:
        return None
    values = {}
    for line in result.splitlines():
        match = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
        if match:
            values[match.group(1)] = (match.group(2), match.group(3).strip())
    return values


def registry_mentions(s):
    """The lines of the prefix's registry files that name Bidtally."""
    prefix = Path(s.env["WINEPREFIX"])
    lines = []
    for name in ("system.reg", "user.reg", "userdef.reg"):
        path = prefix / name
        if path.exists():
            lines += [f"{name}: {line}" for line in path.read_text(errors="replace").splitlines()
                      if "bidtally" in line.lower()]
    return lines


def check_setup_exe(setup, version):
    pe = pefile.PE(str(setup))
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
          "the installer is not a 64-bit program (Target amd64-unicode)")
    strings = version_strings(pe)
    harness.check_equal(strings.get("ProductName"), "Bidtally", "the installer's product name")
    harness.check_equal(strings.get("ProductVersion"), version, "the installer's product version")
    check(strings.get("CompanyName"), "the installer names no publisher")


def round_trip(s, setup, exe, version, mode):
    """One silent install, use and silent uninstall in the given mode ("AllUsers" or "CurrentUser")."""
    drive_c = Path(s.env["WINEPREFIX"]) / "drive_c"
    before = files_of(drive_c)
    check(not registry_mentions(s), f"the prefix names Bidtally before the install: {registry_mentions(s)}")

    arguments = ["/S"] if mode == "AllUsers" else ["/S", "/CurrentUser"]
    s.wine(["wine", str(setup), *arguments], timeout=120)
    root = "HKLM" if mode == "AllUsers" else "HKCU"
    values = wait_for(lambda: registry_values(s, root), f"the uninstall entry under {root}", timeout=30)
    log(f"{mode}: uninstall entry {values}")
    harness.check_equal(values.get("DisplayName"), ("REG_SZ", "Bidtally"), "DisplayName")
    harness.check_equal(values.get("DisplayVersion"), ("REG_SZ", version), "DisplayVersion")
    check(values.get("Publisher", ("", ""))[1], "no Publisher")
    other = "HKCU" if root == "HKLM" else "HKLM"
    check(registry_values(s, other) is None, f"an uninstall entry under {other} as well")

    install_dir = values["InstallLocation"][1]
    if mode == "AllUsers":
        check(re.fullmatch(r"C:\\Program Files\\Bidtally", install_dir, re.I), f"installed into {install_dir}")
    else:
        check(re.fullmatch(r"C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Bidtally", install_dir, re.I),
              f"installed for one user into {install_dir}")
    installed = Path(s.wine(["winepath", "-u", install_dir]).strip())
    harness.check_equal(sorted(p.name for p in installed.iterdir()), ["LICENSE.txt", "bidtally.exe", "uninstall.exe"],
                        "the installed files")
    check((installed / "bidtally.exe").read_bytes() == exe.read_bytes(), "the installed exe is not the built one")
    harness.check_equal(values.get("DisplayIcon"), ("REG_SZ", install_dir + "\\bidtally.exe,0"), "DisplayIcon")
    harness.check_equal(values.get("UninstallString"),
                        ("REG_SZ", f'"{install_dir}\\uninstall.exe" /{mode}'), "UninstallString")
    size_kb = sum(p.stat().st_size for p in installed.iterdir()) / 1024
    kind, data = values.get("EstimatedSize", ("", "0"))
    check(kind == "REG_DWORD" and abs(int(data, 0) - size_kb) <= 8,
          f"EstimatedSize {kind} {data}, the files take {size_kb:.0f} KB")

    menu = "ProgramData/Microsoft/Windows/Start Menu/Programs" if mode == "AllUsers" else None
    shortcuts = [p for p in files_of(drive_c) - before if p.lower().endswith(".lnk")]
    harness.check_equal(len(shortcuts), 1, f"new shortcuts ({shortcuts})")
    shortcut = shortcuts[0].replace(os.sep, "/")
    if menu:
        harness.check_equal(shortcut, menu + "/Bidtally.lnk", "the shortcut for every user")
    else:
        check(re.fullmatch(r"users/[^/]+/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Bidtally\.lnk",
                           shortcut), f"the shortcut for one user is {shortcut}")
    target = shortcut_target(drive_c / shortcut)
    harness.check_equal(target.lower(), (install_dir + "\\bidtally.exe").lower(), "the shortcut's target")

    # The program, started from where the shortcut points.
    s.start_program([target])
    splash = s.wait_for_windows_window("Bidtally", framed=False, timeout=60)
    s.click_at((splash.left + splash.right) // 2, (splash.top + splash.bottom) // 2)
    s.wait_for_windows_window("Bidtally", framed=True)
    s.keys("alt+f", "x")
    harness.check_equal(s.wait_for_exit(timeout=30), 0, "exit code of the installed program after File, Exit")

    # The uninstaller as "Apps & features" runs it, silently. It runs on from a copy of itself, so wait for it.
    command = values["UninstallString"][1]
    uninstaller = re.match(r'"([^"]+)"\s*(.*)', command)
    s.wine(["wine", uninstaller.group(1), *uninstaller.group(2).split(), "/S"], timeout=120)

    def all_gone():
        return registry_values(s, root) is None and files_of(drive_c) == before and not registry_mentions(s)
    try:
        wait_for(all_gone, "the uninstaller to remove everything", timeout=60, interval=0.5)
    except harness.TestFailure:
        left = sorted(files_of(drive_c) - before)
        raise harness.TestFailure(f"{mode}: left behind: files {left}, registry {registry_mentions(s)}")
    check(not (files_of(drive_c) ^ before), "files that were there before the install are gone")
    log(f"{mode}: installed, started, uninstalled; nothing left")


def test(s, argv):
    zip_path, exe, version = Path(argv[0]), Path(argv[1]), argv[2]
    setup = Path(s.binary)
    check_setup_exe(setup, version)
    with zipfile.ZipFile(zip_path) as portable:
        harness.check_equal(sorted(portable.namelist()), ["LICENSE.txt", "bidtally.exe"], "the portable zip")
        check(portable.read("bidtally.exe") == exe.read_bytes(), "the zip's exe is not the built one")
    for mode in ("AllUsers", "CurrentUser"):
        round_trip(s, setup, exe, version, mode)
        s.program = None


if __name__ == "__main__":
    sys.exit(winedesktop.main(test, "wine-installer"))
