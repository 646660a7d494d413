"""The installer as a Windows user meets it, under Wine in a prefix of the test's own. Each install is checked for
its files (the licence with Windows line endings), its one Start menu shortcut and its one uninstall entry of
"Apps & features" (with the maker's name, web address, help page and mail from the build's identity), and that
nothing else was added; each uninstall for nothing left: no file, no shortcut, no registry key or value. Each
scenario first reads the installer's version block and the portable zip (the same exe and licence).

Scenarios (InstallerTest's methods; CTest names them windows_installer, windows_installer_earlier, ...):
  test_round_trips       installed silently for every user (/S) and then for the current user only
                         (/S /CurrentUser); each time the program is started from the path the shortcut names and
                         ended with File, Exit, and the uninstaller named by the uninstall entry is run silently.
  test_earlier_installs  for the current user, then for every user, then for the current user again, then once
                         more in place: after each, one entry and one shortcut, and nothing left of the one before.
  test_running           with the program running, installed again and uninstalled silently: the program is asked
                         to end, ends, and the files are replaced or removed. With the program hanging (stopped),
                         the silent uninstaller and installer fail with exit code 2 and leave the install whole.
  test_pages             the installer and the uninstaller through their own pages with the program running,
                         driven with the keyboard and the mouse on Wine's desktop: each asks to close the program
                         first and changes nothing until it is closed; the installer then replaces the earlier
                         install and starts the program from its last page; the uninstaller keeps the install whole
                         on Cancel (exit code 2), and after File, Exit in the program and Retry removes it (0).
  test_outcomes          the uninstall entry's own commands, run and waited for as Apps & features, winget or a
                         script runs them: with the program hanging, the QuietUninstallString fails (exit code 2);
                         Cancel on the UninstallString's first page stops it (exit code 1); each time the install
                         is whole. With the program ended, it ends with exit code 0 and nothing is left then.
  test_looks_<dpi>       (96, 120, 144, 192: Windows' scale, with Wine's bitmap MS Sans Serif) every page of the
                         installer and the uninstaller as a player reads it: each text read back by text
                         recognition, whole (no line runs into its box's right edge, where it would be cut off);
                         every choice with an access key, no key twice on a page, each choice's key ticking it; the
                         Welcome and Finish pages showing the picture made for the scale pixel for pixel. The choices
                         made with the keys (for this user only; Run Bidtally) are the ones the install follows.

Run by CTest (bidtally_add_python_test): BIDTALLY_PROGRAM is the built bidtally.exe, BIDTALLY_WINTOOL wintool.exe,
BIDTALLY_WINDOWS_SETUP and BIDTALLY_WINDOWS_ZIP what a player downloads, BIDTALLY_BUILD_INFO the build's identity."""

import contextlib
import hashlib
import os
import re
import signal
import struct
import subprocess
import time
import zipfile
from pathlib import Path

import pefile

from bidtally_driver.case import WineCase, from_environment
from bidtally_driver.checks import TestFailure, check, check_equal, log, wait_for
from bidtally_driver.wine import BS_TYPEMASK
from check_windows_exe import version_strings
from readback import distance_within, letters_misread, recognise_control, rgb, words

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Bidtally"
# Windows' own scratch folders, where a running uninstaller leaves its copy for Windows to delete at the next start.
SCRATCH = re.compile(r"/(temp|tmp)(/|$)", re.I)
ROOTS = {"AllUsers": "HKLM", "CurrentUser": "HKCU"}
ALL_USERS_MENU = "ProgramData/Microsoft/Windows/Start Menu/Programs/Bidtally.lnk"
ONE_USER_MENU = re.compile(r"users/[^/]+/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Bidtally\.lnk")
# The pictures of the installer's Welcome and Finish pages, one for each scale (scripts/make-artwork.sh).
PICTURES = Path(__file__).resolve().parent.parent.parent / "resources" / "windows"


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


def check_setup_exe(setup, info):
    pe = pefile.PE(str(setup))
    check(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
          "the installer is not a 64-bit program (Target amd64-unicode)")
    strings = version_strings(pe)
    check_equal(strings.get("ProductName"), info.name, "the installer's product name")
    check_equal(strings.get("ProductVersion"), info.version, "the installer's product version")
    check_equal(strings.get("CompanyName"), info.company_name, "the installer's publisher")


def check_crlf(data, what):
    """A text with Windows line endings: every LF after a CR, and more than one line."""
    check(data.count(b"\r\n") > 1, f"{what} has no CR LF line endings")
    check_equal(data.count(b"\n"), data.count(b"\r\n"), f"{what}: line feeds without a carriage return")
    check_equal(data.count(b"\r"), data.count(b"\r\n"), f"{what}: carriage returns without a line feed")


class Installs:
    """One prefix's installs of Bidtally, compared with what the prefix held before the first."""

    def __init__(self, s, setup, info):
        self.s, self.info = s, info
        self.setup, self.exe = Path(setup), Path(s.binary)
        self.drive_c = Path(s.env["WINEPREFIX"]) / "drive_c"
        self.before = files_of(self.drive_c)
        check(not registry_mentions(s), f"the prefix names Bidtally before the install: {registry_mentions(s)}")

    def run_setup(self, mode, expect_success=True):
        """The installer, silently, for every user or for this one; returns its exit code."""
        argv = ["wine", str(self.setup), "/S", f"/{mode}"]
        started = time.monotonic()
        code = self.s.run_windows_program(argv, timeout=150)
        log(f"setup /S /{mode}: exit code {code} after {time.monotonic() - started:.1f} s")
        if expect_success:
            check_equal(code, 0, f"exit code of the installer /S /{mode}")
        return code

    def check_installed(self, mode):
        """The one install in mode: its entry (none in the other root), its files, its one shortcut, and nothing
        else new in the prefix. Returns the entry's values."""
        s, root = self.s, ROOTS[mode]
        values = wait_for(lambda: registry_values(s, root), f"the uninstall entry under {root}", timeout=30)
        for name, expected in (("DisplayName", self.info.name), ("DisplayVersion", self.info.version),
                               ("Publisher", self.info.company_name), ("Contact", self.info.author_mail),
                               ("InstallMode", mode)):
            check_equal(values.get(name), ("REG_SZ", expected), name)
        # The links of "Support information": addresses a browser opens, the settings' own.
        for name, address in (("URLInfoAbout", self.info.company_web_address),
                              ("HelpLink", self.info.vorn_info_address)):
            kind, link = values.get(name, (None, ""))
            check(kind == "REG_SZ" and re.match(r"https?://", link) and address in link,
                  f"{name} is {kind} {link!r}, not a web link to {address}")
        other = "HKCU" if root == "HKLM" else "HKLM"
        check(registry_values(s, other) is None, f"an uninstall entry under {other} as well: {registry_values(s, other)}")

        install_dir = values["InstallLocation"][1]
        if mode == "AllUsers":
            check(re.fullmatch(r"C:\\Program Files\\Bidtally", install_dir, re.I), f"installed into {install_dir}")
        else:
            check(re.fullmatch(r"C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Bidtally", install_dir, re.I),
                  f"installed for one user into {install_dir}")
        installed = Path(s.wine(["winepath", "-u", install_dir]).strip())
        check_equal(sorted(p.name for p in installed.iterdir()),
                    ["LICENSE.txt", "bidtally.com", "bidtally.exe", "uninstall.exe"], "the installed files")
        for name in ("bidtally.exe", "bidtally.com"):
            check((installed / name).read_bytes() == self.exe.with_suffix(Path(name).suffix).read_bytes(),
                  f"the installed {name} is not the built one")
        check_crlf((installed / "LICENSE.txt").read_bytes(), "the installed LICENSE.txt")
        check_equal(values.get("DisplayIcon"), ("REG_SZ", install_dir + "\\bidtally.exe,0"), "DisplayIcon")
        # Run in its folder (_?=): whoever starts it and waits for it has the outcome as its exit code.
        check_equal(values.get("UninstallString"),
                    ("REG_SZ", f'"{install_dir}\\uninstall.exe" /{mode} _?={install_dir}'), "UninstallString")
        check_equal(values.get("QuietUninstallString"),
                    ("REG_SZ", f'"{install_dir}\\uninstall.exe" /{mode} /S _?={install_dir}'),
                    "QuietUninstallString")
        size_kb = sum(p.stat().st_size for p in installed.iterdir()) / 1024
        kind, data = values.get("EstimatedSize", ("", "0"))
        check(kind == "REG_DWORD" and abs(int(data, 0) - size_kb) <= 8,
              f"EstimatedSize {kind} {data}, the files take {size_kb:.0f} KB")

        new = files_of(self.drive_c) - self.before
        shortcuts = sorted(p.replace(os.sep, "/") for p in new if p.lower().endswith(".lnk"))
        check_equal(len(shortcuts), 1, f"new shortcuts ({shortcuts})")
        shortcut = shortcuts[0]
        if mode == "AllUsers":
            check_equal(shortcut, ALL_USERS_MENU, "the shortcut for every user")
        else:
            check(ONE_USER_MENU.fullmatch(shortcut), f"the shortcut for one user is {shortcut}")
        target = shortcut_target(self.drive_c / shortcut)
        check_equal(target.lower(), (install_dir + "\\bidtally.exe").lower(), "the shortcut's target")
        # Nothing else: no folder or file of an earlier install is left.
        folder = os.path.relpath(installed.resolve(), self.drive_c.resolve())
        wanted = {shortcut, folder} | {os.path.join(folder, name) for name in installed_names(installed)}
        stray = sorted(p for p in new - wanted if not any(w.startswith(p + "/") for w in wanted))
        check(not stray, f"{mode}: files or folders beside the install: {stray}")
        log(f"{mode}: installed in {install_dir}; one entry, one shortcut")
        return values

    def start_installed(self, values):
        """The installed program, started from its install folder and shown past its splash screen."""
        s = self.s
        s.program = None
        s.start_program([values["InstallLocation"][1] + "\\bidtally.exe"])
        splash = s.wait_for_windows_window(self.info.name, framed=False, timeout=60)
        s.click_at((splash.left + splash.right) // 2, (splash.top + splash.bottom) // 2)
        return s.wait_for_windows_window(self.info.name, framed=True)

    def registered(self, values, name):
        """The Wine command line of the uninstall command the entry registers under name, as Windows would run
        it: the quoted program, then its arguments as they stand (wine joins them with one blank again)."""
        command = re.fullmatch(r'"([^"]+)" (.*)', values[name][1])
        check(command, f"{name} is not a quoted program and its arguments: {values[name][1]!r}")
        arguments = command.group(2).split(" ")
        check(all(arguments), f"{name} has blanks that a command line would not keep: {values[name][1]!r}")
        return ["wine", command.group(1), *arguments]

    def run_registered(self, values, name, timeout=150):
        """Runs the entry's uninstall command name as "Apps & features", winget or a script does, and waits for it;
        returns its exit code."""
        started = time.monotonic()
        code = self.s.run_windows_program(self.registered(values, name), timeout=timeout)
        log(f"{name}: exit code {code} after {time.monotonic() - started:.1f} s")
        return code

    def start_registered(self, values, name):
        """The entry's uninstall command name, started; the process to wait for."""
        with self.s._log_file(re.sub(r"\W+", "-", name)) as out:
            return subprocess.Popen(self.registered(values, name), env=self.s.env, cwd=self.s.tmp,
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=out)

    def uninstall(self, values, mode):
        """The uninstaller as "Apps & features" runs it, silently: it ends with exit code 0 when, and not before,
        everything is removed."""
        check_equal(self.run_registered(values, "QuietUninstallString"), 0,
                    "exit code of the entry's QuietUninstallString")
        self.check_all_gone(mode, at_once=True)

    def uninstall_in_place(self, values):
        """The uninstaller run from its own folder (_?=), as an installer runs an earlier one: it does the work
        itself, so its exit code tells how it went. Returns that."""
        # _?= must stand unquoted at the end: the folder by its short name, which has no blank.
        folder = self.s.wine(["winepath", "-s", values["InstallLocation"][1]]).strip()
        check(" " not in folder, f"the short name of the install folder has a blank: {folder}")
        return self.s.run_windows_program(["wine", folder + "\\uninstall.exe", f"/{values['InstallMode'][1]}", "/S",
                                     f"_?={folder}"], timeout=150)

    def check_all_gone(self, mode, at_once=False):
        """Nothing left of the install: no file, no uninstall key, no registry line naming Bidtally. at_once: the
        files and the key are gone already (the uninstaller has ended); the registry files, which Wine writes
        later, may take their time."""
        s, root = self.s, ROOTS[mode]
        if at_once:
            left = sorted(files_of(self.drive_c) ^ self.before)
            check(not left and registry_values(s, root) is None,
                  f"{mode}: the uninstaller ended with files {left} left or gone, the uninstall key "
                  f"{registry_values(s, root)}")

        def all_gone():
            return registry_values(s, root) is None and files_of(self.drive_c) == self.before and not registry_mentions(s)
        try:
            wait_for(all_gone, "the uninstaller to remove everything", timeout=60, interval=0.5)
        except TestFailure:
            left = sorted(files_of(self.drive_c) - self.before)
            raise TestFailure(f"{mode}: left behind: files {left}, registry {registry_mentions(s)}")
        check(not (files_of(self.drive_c) ^ self.before), "files that were there before the install are gone")
        log(f"{mode}: uninstalled; nothing left")

    def snapshot(self):
        """What an install consists of: every new file with a digest of its contents, and the uninstall entries'
        values (as the registry answers: Wine writes its files later)."""
        files = {p: hashlib.sha256((self.drive_c / p).read_bytes()).hexdigest()[:16]
                 if (self.drive_c / p).is_file() else "folder" for p in files_of(self.drive_c) - self.before}
        registry = {f"{root} {name} {value}" for root in ROOTS.values()
                    for name, value in (registry_values(self.s, root) or {}).items()}
        return files, registry

    def check_whole(self, whole, after):
        files, registry = self.snapshot()
        changed = sorted(p for p in files.keys() | whole[0].keys() if files.get(p) != whole[0].get(p))
        check(not changed and registry == whole[1],
              f"the install after {after} is not whole: files changed {changed}, registry lines lost "
              f"{sorted(whole[1] - registry)}, gained {sorted(registry - whole[1])}")

    @contextlib.contextmanager
    def hanging(self, values):
        """The installed program, started and then stopped (as a hung one) while the block runs, which is given the
        install as it stands (snapshot); then it goes on and is ended with File, Exit."""
        s = self.s
        self.start_installed(values)
        whole = self.snapshot()
        command = Path(f"/proc/{s.program.pid}/cmdline").read_bytes()
        check(b"bidtally.exe" in command, f"pid {s.program.pid} is not the program but {command!r}")
        os.kill(s.program.pid, signal.SIGSTOP)
        try:
            yield whole
        finally:
            os.kill(s.program.pid, signal.SIGCONT)
        s.keys("alt+f", "x")
        check_equal(s.wait_for_exit(timeout=30), 0, "exit code of the program after File, Exit")


def installed_names(folder):
    return [p.name for p in folder.iterdir()]


def wait_for_message_box(s, title):
    """The message box an installer's window shows over itself (both bear the installer's title): the smaller."""
    def found():
        shown = s.windows_titled(title)
        return sorted(shown, key=lambda w: (w.right - w.left) * (w.bottom - w.top))[0] if len(shown) == 2 else None
    return wait_for(found, f"a message box titled {title!r}", timeout=60, interval=0.3)


def click_title_bar(s, window):
    s.click_at(window.left + (window.right - window.left) // 3, window.top + (window.client_top - window.top) // 2)


def click_uncovered(s, window, cover):
    """A click on a strip of window that cover leaves in view (above or below it), as a person brings a window
    to the front."""
    if window.bottom - cover.bottom >= 6:
        y = (cover.bottom + window.bottom) // 2
    else:
        check(cover.top - window.top >= 6, f"{window} lies wholly under {cover}")
        y = (window.top + cover.top) // 2
    s.click_at(window.left + (window.right - window.left) // 3, y)


def asks_to_close(s, installs, whole, title, what):
    """The message box of the wizard titled title that asks to close the program, before anything was touched;
    returns the box and the wizard's page."""
    box = wait_for_message_box(s, title)
    page = max(s.windows_titled(title), key=lambda w: (w.right - w.left) * (w.bottom - w.top))
    log(f"{what} asks to close the program: {box}")
    installs.check_whole(whole, f"{what} asked to close the program")
    return box, page


def exit_and_retry(s, program, main, page, box):
    """File, Exit in the program's main window (clicked where the wizard's page does not cover it), then Retry."""
    click_uncovered(s, main, page)
    s.keys("alt+f", "x")
    check_equal(program.wait(timeout=30), 0, "exit code of the program after File, Exit")
    click_title_bar(s, box)
    s.keys("Return")  # Retry, the default


# ------------------------------------------------------------------------------------------ the wizards' pages
def is_picture(control):
    """The Welcome and Finish pages' picture box (and not the header's icon)."""
    return control.bitmap and control.width >= 100


def wait_for_page(s, title, what, condition, timeout=90):
    """The wizard titled title once it shows the page that condition(controls) recognises, and its controls (the
    same in two listings one after the other: the page is built)."""
    last = []

    def shown():
        found = [w for w in s.windows_titled(title) if w.framed]
        if len(found) != 1:
            return None
        controls = s.controls(found[0])
        listing = [(c.handle, c.left, c.top, c.right, c.bottom, c.text, c.checked) for c in controls]
        settled = listing == last[-1] if last else False
        last[:] = [listing]
        return (found[0], controls) if settled and condition(controls) else None
    window, controls = wait_for(shown, f"{what} of {title!r}", timeout=timeout, interval=0.3)
    log(f"{what}: {window}, {len(controls)} controls")
    return window, controls


def runs_into_right_edge(pixels, control, others):
    """Whether any ink stands in the control's last column (pixels: its box, RGB, from the screenshot), where a
    line too long for the box is cut off; what other controls over it draw there does not count."""
    width, height = control.right - control.left, control.bottom - control.top
    counts = {}
    for i in range(0, len(pixels), 3):
        counts[pixels[i:i + 3]] = counts.get(pixels[i:i + 3], 0) + 1
    ground = max(counts, key=counts.get)
    x = control.right - 1

    def covered(y):
        return any(o.left - 1 <= x <= o.right and o.top - 1 <= y <= o.bottom for o in others)
    for row in range(height):
        colour = pixels[(row * width + width - 1) * 3:(row * width + width) * 3]
        if not covered(control.top + row) and abs(sum(colour) - sum(ground)) > 3 * 48:
            return True
    return False


def check_page(s, window, controls, what, dpi):
    """One page as a player reads it: each text read back whole; each choice with an access key of its own; the
    picture of the Welcome and Finish pages pixel for pixel the one made for the scale."""
    scale = dpi / 96
    shot = s.screenshot(re.sub(r"\W+", "-", what) + f"-{dpi}.png")
    problems, seen = [], set()
    texts = [c for c in controls if c.label or (c.button and c.shown)]
    for number, control in enumerate(texts):
        if (control.shown, control.left, control.top) in seen:  # the branding text and its shadow
            continue
        seen.add((control.shown, control.left, control.top))
        push = control.button == "push"
        # Inside a button's edges; a label's box with room around it, as its text may stand on its very edge.
        inset = round(4 * scale) if push else -round(3 * scale)
        x, y = s.to_screen(control.left + inset, control.top + inset)
        box = (x, y, control.right - control.left - 2 * inset, control.bottom - control.top - 2 * inset)
        wanted = words(control.shown)
        missed, read = min((distance_within(wanted, words(reading)), reading)
                           for reading in recognise_control(s, shot, box, f"{dpi}-{number}", push, dpi))
        log(f"{dpi} dpi, {what}: {control.kind} {control.shown!r} reads {read!r} ({missed} letters off)")
        # Small screen type misread here and there; what is cut off at the edge, the edge shows.
        if missed > letters_misread(wanted):
            problems.append(f"{control!r} reads {read!r}")
        if control.label or control.button in ("check", "radio"):
            sx, sy = s.to_screen(control.left, control.top)
            pixels = rgb([shot, "-crop", f"{control.right - control.left}x{control.bottom - control.top}+{sx}+{sy}",
                          "+repage"])
            others = [o for o in controls if o is not control and o.kind != "#32770" and not (
                o.left <= control.left and o.right >= control.right and o.top <= control.top and
                o.bottom >= control.bottom)]
            if runs_into_right_edge(pixels, control, others):
                problems.append(f"{control!r} runs into its right edge: its end is cut off")
    check(not problems, f"at {dpi} dots per inch, {what}: " + "; ".join(problems))

    keys = {}
    for control in controls:
        if control.access_key:
            keys.setdefault(control.access_key, []).append(control.shown)
    missing = [c.shown for c in controls if c.button in ("check", "radio") and not c.access_key]
    twice = {key: texts for key, texts in keys.items() if len(texts) > 1}
    check(not missing and not twice, f"{what}: choices without an access key {missing}, keys used twice {twice}")
    log(f"{what}: access keys {sorted(keys)}")

    for picture in (c for c in controls if is_picture(c)):
        check_picture(s, shot, picture, what, dpi)


def check_picture(s, shot, picture, what, dpi):
    """The page's picture drawn from the one made for the scale, pixel for pixel, cut off at the box's size."""
    width, height = picture.right - picture.left, picture.bottom - picture.top
    x, y = s.to_screen(picture.left, picture.top)
    screen = rgb([shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage"])
    made = rgb([str(PICTURES / f"wizard-{dpi}.bmp"), "-crop", f"{width}x{height}+0+0", "+repage"])
    check(len(made) == len(screen), f"{what}: the picture box is {width}x{height}, larger than wizard-{dpi}.bmp")
    same = sum(1 for i in range(0, len(made), 3) if made[i:i + 3] == screen[i:i + 3]) / (width * height)
    # The 96 dpi picture enlarged to the box, as a picture not made for the scale would be shown.
    enlarged = rgb([str(PICTURES / "wizard-96.bmp"), "-filter", "point", "-resize", f"{width}x{height}!"])
    also = sum(1 for i in range(0, len(made), 3) if enlarged[i:i + 3] == screen[i:i + 3]) / (width * height)
    log(f"{what}: the picture box {width}x{height} shows {same:.1%} of wizard-{dpi}.bmp's pixels, {also:.1%} of "
        "the enlarged 96 dpi picture's")
    check(same > 0.99, f"{what}: the picture is not wizard-{dpi}.bmp pixel for pixel ({same:.1%} of its pixels)")
    if dpi != 96:
        check(also < same - 0.05, f"{what}: the enlarged 96 dpi picture matches as well ({also:.1%})")


def press_access_key(s, title, what, choice, page_condition):
    """Presses the choice's access key (Alt and its letter); returns the controls once it is ticked."""
    s.keys(f"alt+{choice.access_key}")

    def ticked(controls):
        return any(c.handle == choice.handle and c.checked for c in controls)
    _, controls = wait_for_page(s, title, f"{what}: {choice.shown!r} ticked by Alt+{choice.access_key}",
                                lambda controls: page_condition(controls) and ticked(controls), timeout=30)
    return controls


class InstallerTest(WineCase):
    """What a player downloads (BIDTALLY_WINDOWS_SETUP, BIDTALLY_WINDOWS_ZIP), read back first, then installed in
    the session's prefix; installs holds what the prefix had before."""

    def setUp(self):
        super().setUp()
        setup = Path(from_environment("BIDTALLY_WINDOWS_SETUP", "the installer, Bidtally-<version>-setup.exe"))
        portable = Path(from_environment("BIDTALLY_WINDOWS_ZIP", "the portable zip, Bidtally-<version>-windows.zip"))
        exe = Path(self.s.binary)
        check_setup_exe(setup, self.info)
        with zipfile.ZipFile(portable) as zip_file:
            check_equal(sorted(zip_file.namelist()), ["LICENSE.txt", "bidtally.com", "bidtally.exe"],
                        "the portable zip")
            check(zip_file.read("bidtally.exe") == exe.read_bytes(), "the zip's exe is not the built one")
            check(zip_file.read("bidtally.com") == exe.with_suffix(".com").read_bytes(),
                  "the zip's bidtally.com is not the built one")
            check_crlf(zip_file.read("LICENSE.txt"), "the zip's LICENSE.txt")
        self.installs = Installs(self.s, setup, self.info)

    def test_round_trips(self):
        s, installs = self.s, self.installs
        for mode in ("AllUsers", "CurrentUser"):
            installs.run_setup(mode)
            values = installs.check_installed(mode)
            main = installs.start_installed(values)
            log(f"{mode}: the installed program shows {main}")
            s.keys("alt+f", "x")
            check_equal(s.wait_for_exit(timeout=30), 0, "exit code of the installed program after File, Exit")
            installs.uninstall(values, mode)

    def test_earlier_installs(self):
        installs = self.installs
        # Each install replaces the one before, whichever user it was for; the last one in place.
        for mode in ("CurrentUser", "AllUsers", "CurrentUser", "CurrentUser"):
            installs.run_setup(mode)
            values = installs.check_installed(mode)
        installs.uninstall(values, "CurrentUser")

    def test_running(self):
        s, installs = self.s, self.installs
        mode = "AllUsers"
        installs.run_setup(mode)
        values = installs.check_installed(mode)

        # Installed again while it runs: the program is asked to end first, and ends as after File, Exit.
        installs.start_installed(values)
        installs.run_setup(mode)
        check_equal(s.wait_for_exit(timeout=10), 0, "exit code of the program the installer asked to end")
        values = installs.check_installed(mode)

        # Uninstalled while it runs.
        installs.start_installed(values)
        installs.uninstall(values, mode)
        check_equal(s.wait_for_exit(timeout=60), 0, "exit code of the program the uninstaller asked to end")

        # A program that does not end (stopped, as a hung one): both fail loudly and change nothing.
        installs.run_setup(mode)
        values = installs.check_installed(mode)
        with installs.hanging(values) as whole:
            code = installs.run_registered(values, "QuietUninstallString")
            check_equal(code, 2, "exit code of the QuietUninstallString while the program it could not end ran")
            installs.check_whole(whole, "the uninstaller failed")
            code = installs.uninstall_in_place(values)
            check_equal(code, 2, "exit code of the uninstaller run in place (as an installer runs an earlier "
                        "one) while the program it could not end ran")
            installs.check_whole(whole, "the uninstaller run in place failed")
            code = installs.run_setup(mode, expect_success=False)
            check(code != 0, "the installer reported success while the program it could not end was running")
            installs.check_whole(whole, "the installer failed")
            log("with the program hanging: the uninstaller and the installer failed, the install is whole")
        installs.uninstall(values, mode)

    def test_pages(self):
        """The installer and the uninstaller through their own pages while the program runs, as a player meets
        them: each asks to close the program before it changes anything. The installer, once the program is closed
        (File, Exit) and Retry chosen, replaces the earlier install and starts the program from its last page; the
        uninstaller leaves the install whole on Cancel, and removes it after File, Exit and Retry."""
        s, installs = self.s, self.installs
        mode = "AllUsers"
        installs.run_setup(mode)
        values = installs.check_installed(mode)
        main = installs.start_installed(values)
        program = s.program
        whole = installs.snapshot()

        title = f"{self.info.name} Setup"
        with s._log_file("setup-pages") as out:
            setup = subprocess.Popen(["wine", str(installs.setup)], env=s.env, cwd=s.tmp, stdin=subprocess.DEVNULL,
                                     stdout=out, stderr=out)
        wait_for(lambda: s.windows_titled(title), f"the installer's window {title!r}", timeout=60, interval=0.3)
        # Next on the welcome, I Agree on the licence, Next on the choice of users (the earlier install's: everyone),
        # Install on the folder.
        for _ in range(4):
            time.sleep(0.5)
            s.keys("Return")
        box, page = asks_to_close(s, installs, whole, title, "the installer")
        exit_and_retry(s, program, main, page, box)
        wait_for(lambda: len(s.windows_titled(title)) == 1, "the message box to close", timeout=30, interval=0.3)
        # The finish page, once the files are in: its left side is the wizard's picture, where the page of the
        # progress bar has its plain panel.
        spot = s.to_screen(page.client_left + 30, page.client_top + 150)
        panel = s.pixel(*spot)
        wait_for(lambda: s.pixel(*spot) != panel, "the installer's finish page", timeout=90, interval=0.3)
        # Finish, with "Run Bidtally" ticked: the installed program starts.
        s.keys("Return")
        check_equal(setup.wait(timeout=60), 0, "exit code of the installer")
        values = installs.check_installed(mode)
        started = wait_for(lambda: [w for w in s.windows_titled(self.info.name) if w.framed],
                           "the program the installer started from its last page", timeout=60, interval=0.3)[0]
        log(f"setup: installed over the earlier install, and started the program: {started}")
        click_title_bar(s, started)
        s.keys("alt+f", "x")
        wait_for(lambda: not s.windows_titled(self.info.name), "the started program to end", timeout=30, interval=0.3)

        main = installs.start_installed(values)
        program = s.program
        whole = installs.snapshot()
        title = f"{self.info.name} Uninstall"
        for attempt in ("Cancel", "Retry"):
            # As "Apps & features" starts it, and waits for it.
            uninstaller = installs.start_registered(values, "UninstallString")
            wait_for(lambda: s.windows_titled(title), f"the uninstaller's window {title!r}", timeout=60, interval=0.3)
            s.keys("Return")  # Uninstall, on the page that names the folder
            box, page = asks_to_close(s, installs, whole, title, f"{attempt}: the uninstaller")
            if attempt == "Cancel":
                s.keys("Escape")
            else:
                exit_and_retry(s, program, main, page, box)
            # The last page: Close, the default button once the uninstaller has stopped or finished (until then
            # Enter does nothing there).
            wait_for(lambda: len(s.windows_titled(title)) == 1, "the message box to close", timeout=30, interval=0.3)
            for _ in range(20):
                s.keys("Return")
                try:
                    wait_for(lambda: uninstaller.poll() is not None, "the uninstaller to end", timeout=3, interval=0.3)
                    break
                except TestFailure:
                    continue
            check(uninstaller.poll() is not None, "the uninstaller's last page did not close")
            code = uninstaller.wait()
            log(f"{attempt}: the UninstallString ended with exit code {code}")
            if attempt == "Cancel":
                check_equal(code, 2, "exit code of the UninstallString after Cancel to close the program")
                installs.check_whole(whole, "Cancel in the uninstaller")
                log("Cancel: the install is whole")
            else:
                check_equal(code, 0, "exit code of the UninstallString after Exit, then Retry")
                installs.check_all_gone(mode, at_once=True)
        s.program = None

    def test_outcomes(self):
        """The entry's uninstall commands as Windows tools run them: started and waited for, their exit code is what
        happened. A program that does not end, or Cancel, leaves the install whole with a failing exit code; with the
        program ended, exit code 0 comes once everything is gone."""
        s, installs = self.s, self.installs
        mode = "AllUsers"
        installs.run_setup(mode)
        values = installs.check_installed(mode)
        s.hold_desktop()

        with installs.hanging(values) as whole:
            check_equal(installs.run_registered(values, "QuietUninstallString"), 2,
                        "exit code of the QuietUninstallString while the program hangs")
            installs.check_whole(whole, "the QuietUninstallString failed")
        s.program = None

        # The UninstallString's first page, left with Cancel (Escape).
        title = f"{self.info.name} Uninstall"
        uninstaller = installs.start_registered(values, "UninstallString")
        wait_for_page(s, title, "the uninstaller's first page",
                      lambda controls: any(c.kind == "Edit" for c in controls))
        s.keys("Escape")
        check_equal(uninstaller.wait(timeout=60), 1, "exit code of the UninstallString after Cancel")
        installs.check_whole(whole, "Cancel on the uninstaller's first page")
        log("the UninstallString left with Cancel: exit code 1, the install whole")

        installs.uninstall(values, mode)
        log("the QuietUninstallString with the program ended: exit code 0, nothing left")

    def looks(self, dpi):
        """Every page of the installer and then of the uninstaller, read as a player reads it at the scale given
        (dpi), driven by the keyboard: the access keys choose an install for this user only, and untick and tick
        Run Bidtally again; the install follows them."""
        s, installs = self.s, self.installs
        s.use_windows_fonts()
        s.set_dpi(dpi)
        # The fonts are the prefix's, as on every Windows: not the install's.
        installs.before = files_of(installs.drive_c)
        s.hold_desktop()

        def pictured(controls):
            return any(is_picture(c) for c in controls)

        def radios(controls):
            return [c for c in controls if c.button == "radio"]

        def check_boxes(controls):
            return [c for c in controls if c.button == "check"]

        title = f"{self.info.name} Setup"
        setup = s.start_windows_program(["wine", str(installs.setup)], "setup-pages")
        pages = [("the Welcome page", lambda cs: pictured(cs) and not check_boxes(cs)),
                 ("the licence page", lambda cs: any(c.kind.startswith("RichEdit") for c in cs)),
                 ("the page of users", lambda cs: len(radios(cs)) == 2),
                 ("the folder page", lambda cs: any(c.kind == "Edit" for c in cs) and not radios(cs))]
        for what, recognised in pages:
            window, controls = wait_for_page(s, title, what, recognised)
            if what == pages[0][0]:
                click_title_bar(s, window)  # the keys go to the wizard, whatever Wine made active before
            check_page(s, window, controls, what, dpi)
            if what == "the page of users":
                # Each choice by its key: the other one, the first again, and the other one once more. For everyone
                # is the first choice of a user who may install for everyone, so the other installs for the current
                # user only.
                ticked = [c for c in radios(controls) if c.checked]
                other = [c for c in radios(controls) if not c.checked]
                check_equal((len(ticked), len(other)), (1, 1), "choices ticked and not on the page of users")
                for choice in (other[0], ticked[0], other[0]):
                    controls = press_access_key(s, title, what, choice, recognised)
                    check(all(not c.checked for c in radios(controls) if c.handle != choice.handle),
                          f"{what}: another choice stays ticked beside {choice.shown!r}")
            s.keys("Return")

        finish = "the Finish page"
        window, controls = wait_for_page(s, title, finish, lambda cs: pictured(cs) and check_boxes(cs), timeout=120)
        check_page(s, window, controls, finish, dpi)
        run = check_boxes(controls)[0]
        check(run.checked, f"{finish}: {run.shown!r} is not ticked at first")
        s.keys(f"alt+{run.access_key}")
        wait_for_page(s, title, f"{finish}: {run.shown!r} unticked by Alt+{run.access_key}",
                      lambda cs: any(c.handle == run.handle and not c.checked for c in cs), timeout=30)
        press_access_key(s, title, finish, run, lambda cs: pictured(cs))
        s.keys("Return")
        check_equal(setup.wait(timeout=60), 0, "exit code of the installer")
        values = installs.check_installed("CurrentUser")
        started = wait_for(lambda: [w for w in s.windows_titled(self.info.name) if w.framed],
                           "the program the installer started from its last page", timeout=60, interval=0.3)[0]
        click_title_bar(s, started)
        s.keys("alt+f", "x")
        wait_for(lambda: not s.windows_titled(self.info.name), "the started program to end", timeout=30, interval=0.3)

        title = f"{self.info.name} Uninstall"
        uninstaller = installs.start_registered(values, "UninstallString")
        s.desktop_window = wait_for(s._find_desktop, "Wine's virtual desktop on the X screen", timeout=60)
        what = "the uninstaller's first page"
        window, controls = wait_for_page(s, title, what, lambda cs: any(c.kind == "Edit" for c in cs))
        click_title_bar(s, window)
        check_page(s, window, controls, what, dpi)
        s.keys("Return")

        def done(controls):
            default = [c for c in controls if c.kind == "Button" and c.style & BS_TYPEMASK == 1]
            return any(c.kind == "msctls_progress32" for c in controls) and default and default[0].enabled
        what = "the uninstaller's last page"
        window, controls = wait_for_page(s, title, what, done)
        check_page(s, window, controls, what, dpi)
        s.keys("Return")
        check_equal(uninstaller.wait(timeout=60), 0, "exit code of the UninstallString")
        installs.check_all_gone("CurrentUser", at_once=True)

    def test_looks_96(self):
        self.looks(96)

    def test_looks_120(self):
        self.looks(120)

    def test_looks_144(self):
        self.looks(144)

    def test_looks_192(self):
        self.looks(192)
