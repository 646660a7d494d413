"""Reads the built bidtally.exe back as Windows would: a 64-bit GUI program (no console window) that imports
only DLLs every Windows has, with no DLL beside it, carrying every picture of the icon file and the version
block a user sees in the file's properties (the build's description, name and version), and declaring
per-monitor DPI awareness.

Run by CTest (bidtally_add_python_test, windows_exe): BIDTALLY_PROGRAM is bidtally.exe, BIDTALLY_BUILD_INFO the
build's identity; the icon file is the tree's resources/windows/bidtally.ico. The installer test reads the
installer's version block with version_strings."""
import re
import struct
import sys
import unittest
from pathlib import Path

import pefile

from bidtally_driver import build
from bidtally_driver.case import PROGRAM, from_environment
from bidtally_driver.checks import check

# The packaging checks' report, which this check ends with too.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "packaging"))
from report import report  # noqa: E402

ICON = Path(__file__).resolve().parent.parent.parent / "resources" / "windows" / "bidtally.ico"

# DLLs of Windows itself (and of Wine, which has the same): a program needing anything else does not start on a
# machine that has only Windows.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d3d11.dll", "d3d9.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll",
    "netapi32.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
    "shcore.dll", "bcrypt.dll", "ntdll.dll", "d2d1.dll", "d3d12.dll", "dxguid.dll", "uiautomationcore.dll",
}
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def icon_file_pictures(path):
    """(width, height, bit count, image bytes) of each picture of an .ico file; 0 stands for 256 pixels."""
    data = path.read_bytes()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert reserved == 0 and kind == 1, f"{path} is not an icon file"
    pictures = []
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        pictures.append((width, height, bits, data[offset:offset + size]))
    return pictures


def resources(pe, kind):
    """{resource id: bytes} of one resource type."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for named in entry.directory.entries:
            for language in named.directory.entries:
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found[named.id if named.id is not None else str(named.name)] = pe.get_data(rva, size)
    return found


def exe_icon_pictures(pe):
    """The pictures of the exe's first icon group, as the .ico file lists them."""
    groups = resources(pe, RT_GROUP_ICON)
    if not groups:
        return None
    icons = resources(pe, RT_ICON)
    group = next(iter(groups.values()))
    _, _, count = struct.unpack_from("<HHH", group, 0)
    pictures = []
    for index in range(count):
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        pictures.append((width, height, bits, icons.get(icon_id, b"")))
    return pictures


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []) or []:
        for block in info:
            if getattr(block, "Key", b"") == b"StringFileInfo":
                for table in block.StringTable:
                    strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def problems(exe, icon, info):
    """What is wrong with the exe, one text a problem."""
    failures = []
    pe = pefile.PE(str(exe))

    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"]:
        failures.append(f"machine is {pe.FILE_HEADER.Machine:#x}, not x86-64")
    if pe.OPTIONAL_HEADER.Subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
        failures.append(f"subsystem is {pe.OPTIONAL_HEADER.Subsystem}, not the Windows GUI (a console would open)")

    imported = sorted({entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])})
    if not imported:
        failures.append("the exe imports no DLL at all (not read correctly?)")
    for dll in imported:
        if dll not in SYSTEM_DLLS and not dll.startswith("api-ms-win-"):
            failures.append(f"imports {dll}, which Windows does not have")
    beside = sorted(p.name for p in exe.parent.glob("*") if p.suffix.lower() == ".dll")
    if beside:
        failures.append(f"DLLs beside the exe: {beside}")
    print("imports:", ", ".join(imported))

    wanted = icon_file_pictures(icon)
    have = exe_icon_pictures(pe)
    if have is None:
        failures.append("the exe has no icon")
    else:
        sizes = [(w or 256, h or 256, bits) for w, h, bits, _ in wanted]
        if [(w or 256, h or 256, bits) for w, h, bits, _ in have] != sizes:
            failures.append(f"icon pictures {[(w or 256, h or 256, b) for w, h, b, _ in have]}, the icon file has "
                            f"{sizes}")
        for (w, h, bits, data), (_, _, _, theirs) in zip(wanted, have):
            if data != theirs:
                failures.append(f"the {w or 256}x{h or 256} picture differs from the icon file's")
        print("icon pictures:", ", ".join(f"{w}x{h}x{b}" for w, h, b in sizes))

    strings = version_strings(pe)
    numbers = [int(part) for part in (info.version.split(".") + ["0", "0", "0"])[:4]]
    # The version texts are the major number and the minor number in two digits: 1.1.0 reads "1.01".
    version_text = f"{numbers[0]}.{numbers[1]:02d}"
    if info.file_version_text != version_text:
        failures.append(f"the build's file version text is {info.file_version_text!r}, for {info.version} "
                        f"{version_text!r}")
    expected = {"FileDescription": info.description, "FileVersion": version_text, "ProductVersion": version_text,
                "ProductName": info.name, "OriginalFilename": "bidtally.exe", "InternalName": "bidtally"}
    for key, value in expected.items():
        if strings.get(key) != value:
            failures.append(f"version block {key} is {strings.get(key)!r}, expected {value!r}")
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    if fixed is None:
        failures.append("no fixed version information")
    else:
        for field in ("FileVersion", "ProductVersion"):
            ms, ls = getattr(fixed, f"{field}MS"), getattr(fixed, f"{field}LS")
            read = [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]
            if read != numbers:
                failures.append(f"fixed {field} is {read}, expected {numbers}")
    print("version block:", {k: strings.get(k) for k in expected})

    manifests = resources(pe, RT_MANIFEST)
    if len(manifests) != 1:
        failures.append(f"the exe has {len(manifests)} manifests, expected one")
    else:
        manifest = next(iter(manifests.values())).decode("utf-8", "replace")
        if not re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2", manifest):
            failures.append("the manifest does not declare per-monitor (v2) DPI awareness")
        if not re.search(r"<dpiAware[^>]*>\s*true/pm", manifest):
            failures.append("the manifest does not declare per-monitor DPI awareness for Windows 8.1")

    return failures


class ExeTest(unittest.TestCase):
    def test_read_back_as_windows_reads_it(self):
        exe = Path(from_environment(PROGRAM, "the built bidtally.exe"))
        check(report("windows exe", problems(exe, ICON, build.info())) == 0,
              f"{exe} is not what Windows should find (the problems above)")
