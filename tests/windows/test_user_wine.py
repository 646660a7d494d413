"""The Windows test harness (wine-run.sh) beside a user's own Wine (UserWineTest.test_user_settings): whatever
WINEPREFIX, WINESERVER, WINELOADER and WINEARCH the user has set, a test run (--new-prefix, programs with three
settings, --end, and a second run after it) works in prefixes of the build tree's own, made anew for each run, and
leaves the user's prefix as it was (every file, folder and time stamp), the user's Wine server running, and the
user's Wine programs unused. A folder that the harness did not make, found where it keeps its prefixes or their
template, is neither used nor removed (test_folder_in_the_way). Every prefix is a copy of the tree's template, which
wineboot set up once and nothing runs in (test_template): each copy is the caller's own, as a prefix set up for it
would be, its first program does not set it up again, and a template that another Wine made is made anew.

Run by CTest (bidtally_add_python_scenarios): BIDTALLY_ENVRUN names the build's envrun.exe; wine-run.sh is the one
beside this file."""

import hashlib
import os
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
from pathlib import Path

from bidtally_driver.case import from_environment

WINE_RUN = Path(__file__).resolve().parent / "wine-run.sh"

RUN_TIMEOUT = 240
# The settings of a program run, the prefix they choose, its scale and whether it holds the bitmap MS Sans Serif.
PREFIXES = [
    ({}, "96", 96, True),
    ({"BIDTALLY_WINE_DPI": "144"}, "144", 144, True),
    ({"BIDTALLY_WINE_DPI": "120", "BIDTALLY_WINE_FONTS": "none"}, "120-nofonts", 120, False),
]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}", file=sys.stderr)


# What the user's own Wine server rewrites in its prefix now and then while it runs (and the folder's time stamp
# with them): only that these are there is compared.
SERVER_FILES = {".", "system.reg", "user.reg", "userdef.reg"}


def snapshot(folder):
    """Every entry under folder: its kind, mode, time stamp and, for files, its content."""
    entries = {}
    for path in [folder, *sorted(folder.rglob("*"))]:
        name = str(path.relative_to(folder))
        info = path.lstat()
        if name in SERVER_FILES:
            entries[name] = "there"
            continue
        content = hashlib.sha256(path.read_bytes()).hexdigest() if path.is_file() and not path.is_symlink() else ""
        entries[name] = (info.st_mode, info.st_mtime_ns, info.st_size, content)
    return entries


LETTER = "Season scores, kept by hand since 2009\n"


def make_user_prefix(folder):
    """What a user's ~/.wine looks like to a script: registry files, a C: drive and a document of their own."""
    documents = folder / "drive_c" / "users" / "player" / "Documents"
    documents.mkdir(parents=True)
    (documents / "league.txt").write_text(LETTER)
    (folder / "system.reg").write_text("WINE REGISTRY Version 2\n;; the user's own\n")
    (folder / "user.reg").write_text("WINE REGISTRY Version 2\n;; the user's own\n")


def recorder(path, log, target):
    """A program of the user's that notes each start in log, then does what target does."""
    path.write_text(textwrap.dedent(f"""\
        #!/bin/sh
        echo "$0 $*" >>'{log}'
        exec {target} "$@"
        """))
    path.chmod(0o755)


def start_user_server(prefix, env):
    server = subprocess.Popen(["/usr/lib/wine/wineserver64", "-f", "-p"], env={**env, "WINEPREFIX": str(prefix)},
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Up once it listens: its socket is in a folder named after the prefix's device and inode.
    info = prefix.stat()
    name = f"server-{info.st_dev:x}-{info.st_ino:x}/socket"
    for _ in range(200):
        if server.poll() is not None or [*Path("/tmp").glob(f"wine-*/{name}"), *Path("/tmp").glob(f".wine-*/{name}")]:
            break
        time.sleep(0.05)
    return server


def build_tree(folder, envrun):
    """The least a build tree needs for the harness: its cache file and envrun.exe in bin/."""
    (folder / "bin").mkdir(parents=True)
    (folder / "CMakeCache.txt").write_text("# a build tree for the harness only\n")
    (folder / "bin" / "envrun.exe").symlink_to(envrun)


def run(argv, env, expect=0, what=None):
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=RUN_TIMEOUT)
    what = what or " ".join(map(str, argv))
    if expect is not None:
        check(result.returncode == expect, f"{what}: exit code {result.returncode}, not {expect}\n"
              f"{result.stdout}{result.stderr}")
    return result


def registry_dpi(prefix):
    if not (prefix / "user.reg").is_file():
        return None
    text = (prefix / "user.reg").read_text(errors="replace")
    section = text.partition("[Control Panel\\\\Desktop]")[2].partition("\n[")[0]
    for line in section.splitlines():
        if line.startswith('"LogPixels"=dword:'):
            return int(line.split(":")[1], 16)
    return None


def server_running(prefix, env):
    """Whether a Wine server of prefix answers (wineserver -k fails where none runs): ends it if so."""
    return subprocess.run(["wineserver", "-k"], env={**env, "WINEPREFIX": str(prefix)},
                          capture_output=True, timeout=60).returncode == 0


def user_settings(tmp, wine_run, envrun):
    """A user with Wine settings of their own runs the Windows tests."""
    user = tmp / "home" / ".wine"
    make_user_prefix(user)
    log = tmp / "user-programs.log"
    recorder(tmp / "my-wineserver", log, "/usr/lib/wine/wineserver64")
    recorder(tmp / "my-wine", log, "/usr/lib/wine/wine64")
    tree = tmp / "tree"
    build_tree(tree, envrun)
    base = {key: value for key, value in os.environ.items() if not key.startswith("WINE")}
    # The user's Wine server, as one of their programs would have left it running, on a prefix that earlier use
    # has settled (a server that ends writes the registry).
    settling = start_user_server(user, base)
    settling.terminate()
    settling.wait(timeout=30)
    server = start_user_server(user, base)
    check(server.poll() is None, "the user's Wine server did not start")
    before = snapshot(user)
    env = {**base, "WINEPREFIX": str(user), "WINESERVER": str(tmp / "my-wineserver"),
           "WINELOADER": str(tmp / "my-wine"), "WINEARCH": "win32"}
    try:
        for turn in ("first", "second"):
            run([wine_run, "--new-prefix", tree], env, what=f"the {turn} run's --new-prefix")
            # A run starts on prefixes made anew: the earlier run's are gone, and then remade as they are used.
            made = sorted(path.name for path in (tree / "wine-prefixes").glob("*") if path.is_dir())
            check(made == ["96"], f"the {turn} run starts with the prefixes {made}, not 96 alone")
            check(not (tree / "wine-prefixes" / "96" / "left-over").exists(), "the first run's prefix was kept")
            for settings, name, dpi, bitmap_face in PREFIXES:
                code = 7 + len(name)
                run([wine_run, tree / "bin" / "envrun.exe", "--", "cmd", "/c", "exit", str(code)],
                    {**env, **settings}, expect=code, what=f"a program of the {turn} run with {settings}")
                prefix = tree / "wine-prefixes" / name
                check((prefix / ".bidtally-wine-run").is_file(), f"{prefix} has no marker")
                check(registry_dpi(prefix) == dpi, f"{prefix} is set to {registry_dpi(prefix)} dpi, not {dpi}")
                for face in ("sserife.fon", "sseriff.fon"):
                    there = (prefix / "drive_c" / "windows" / "Fonts" / face).is_file()
                    check(there == bitmap_face, f"{prefix}: {face} {'missing' if bitmap_face else 'there'}")
            run([wine_run, "--end", tree], env, what=f"the {turn} run's --end")
            check(not (tree / "wine-run.holder").exists(), f"the {turn} run's turn is still held after --end")
            for _, name, _, _ in PREFIXES:
                check(not server_running(tree / "wine-prefixes" / name, base),
                      f"the Wine server of the prefix {name} outlived the {turn} run's --end")
            check(server.poll() is None, f"the user's Wine server was ended by the {turn} run")
            if (tree / "wine-prefixes" / "96").is_dir():
                (tree / "wine-prefixes" / "96" / "left-over").write_text("")
        letter = user / "drive_c" / "users" / "player" / "Documents" / "league.txt"
        check(letter.is_file() and letter.read_text() == LETTER, f"the user's {letter} is gone or changed")
        check(snapshot(user) == before, f"the user's prefix {user} changed: "
              f"{sorted(set(snapshot(user).items()) ^ set(before.items())) if user.exists() else 'it is gone'}")
        check(not log.exists(), f"the user's own Wine programs ran: {log.read_text() if log.exists() else ''}")
    finally:
        if server.poll() is None:
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=30)
        # Whatever a harness left running in this test's folders.
        for prefix in [user, *(tree / "wine-prefixes").glob("*")]:
            server_running(prefix, base)


def folder_in_the_way(tmp, wine_run, envrun):
    """A folder the harness did not make stands where it keeps a prefix, or their template: it is refused, and left
    alone."""
    tree = tmp / "tree-in-the-way"
    build_tree(tree, envrun)
    foreign = tree / "wine-prefixes" / "96"
    make_user_prefix(foreign)
    foreign_template = tree / "wine-template"
    make_user_prefix(foreign_template)
    before, template_before = snapshot(foreign), snapshot(foreign_template)
    env = {key: value for key, value in os.environ.items() if not key.startswith("WINE")}
    try:
        started = run([wine_run, "--new-prefix", tree], env, expect=None)
        check(started.returncode != 0, "--new-prefix took over a folder that it did not make")
        check("not made by wine-run.sh" in started.stderr, f"--new-prefix did not say why: {started.stderr!r}")
        program = run([wine_run, tree / "bin" / "envrun.exe", "--", "cmd", "/c", "exit", "0"], env, expect=None)
        check(program.returncode != 0, "a program ran in a folder that the harness did not make")
        own = tmp / "own-prefix"
        copied = run([wine_run, "--make-prefix", tree, own], env, expect=None)
        check(copied.returncode != 0, "a prefix was copied from a template that the harness did not make")
        check("not made by wine-run.sh" in copied.stderr, f"--make-prefix did not say why: {copied.stderr!r}")
        check(not own.exists(), f"{own} was made from a template that the harness did not make")
    finally:
        run([wine_run, "--end", tree], env, what="--end")
    check(snapshot(foreign) == before, f"the folder {foreign} changed")
    check(snapshot(foreign_template) == template_before, f"the folder {foreign_template} changed")


# The template's record of the Wine that made it; Wine's record of the update it last made of a prefix.
TEMPLATE_STAMP = ".bidtally-template"
UPDATE_STAMP = ".update-timestamp"


def check_copy(prefix, template, home):
    """prefix, copied from template by a caller whose HOME is home, is a prefix of its own, as one set up for that
    caller would be: nothing in it names the template or the home the template was made in, and Wine has linked
    its user's Desktop to the caller's (home holds one)."""
    check((prefix / ".bidtally-wine-run").is_file(), f"{prefix} has no marker")
    check(not (prefix / TEMPLATE_STAMP).exists(), f"{prefix} carries the template's stamp: it would pass for one")
    for name in ("system.reg", "user.reg", "userdef.reg"):
        text = (prefix / name).read_text(errors="replace")
        check(str(template) not in text, f"{prefix / name} names the template {template}")
    # Debian's Wine: the folder of the server's socket, named at random for each prefix when it first runs.
    server_folder = prefix / "wineserver"
    if (template / "wineserver").is_file():
        check(not server_folder.is_file() or server_folder.read_text() != (template / "wineserver").read_text(),
              f"{prefix} keeps the template's server folder")
    # Drive Z: is /, the serial ports are the machine's, the user folders lead into the caller's home; any other
    # link stays in the prefix.
    for link in [path for path in prefix.rglob("*") if path.is_symlink()]:
        target = Path(os.readlink(link))
        if target.is_absolute():
            check(target == Path("/") or Path("/dev") in target.parents or target == home or home in target.parents,
                  f"{link} leads to {target}")
        else:
            check(prefix in (link.parent / target).resolve().parents, f"{link} leads out of {prefix}: {target}")
    check(os.readlink(prefix / "dosdevices" / "c:") == "../drive_c", f"{prefix}'s drive C: is not its own")
    users = [path for path in (prefix / "drive_c" / "users").iterdir() if path.name != "Public"]
    check(len(users) == 1, f"{prefix} has the users {users}")
    desktop = users[0] / "Desktop" if users else None
    check(desktop is not None and desktop.is_symlink() and Path(os.readlink(desktop)) == home / "Desktop",
          f"{desktop} does not lead to the caller's {home / 'Desktop'}")


def template(tmp, wine_run, envrun):
    """Prefixes copied from the tree's template, by callers with homes of their own: the template made once, never
    run, and made anew after another Wine made it."""
    tree = tmp / "tree-template"
    build_tree(tree, envrun)
    template_folder, boot_log = tree / "wine-template", tree / "wine-template.boot.log"
    base = {key: value for key, value in os.environ.items() if not key.startswith("WINE")}
    # Each caller: its prefix, how it is made, its settings, and the scale and bitmap face the prefix then has.
    callers = [
        ("first", "--make-prefix", {"BIDTALLY_WINE_DPI": "120"}, 120, True),
        ("second", "--make-prefix", {"BIDTALLY_WINE_FONTS": "none"}, 96, False),
        ("bare", "--make-bare-prefix", {"BIDTALLY_WINE_DPI": "144"}, None, False),
    ]
    homes = {}  # each prefix made, and the home of its caller
    try:
        for name, how, settings, dpi, bitmap_face in callers:
            home, prefix = tmp / f"home-{name}", tmp / f"prefix-{name}"
            (home / "Desktop").mkdir(parents=True)
            homes[prefix] = home
            # The tree named by a program in it, or by its folder.
            named = tree / "bin" / "envrun.exe" if name == "first" else tree
            run([wine_run, how, named, prefix], {**base, **settings, "HOME": str(home)}, what=f"{how} for {name}")
            if name == "first":
                check((template_folder / ".bidtally-wine-run").is_file(), f"{template_folder} has no marker")
                check((template_folder / TEMPLATE_STAMP).is_file(), f"{template_folder} has no stamp")
                booted = boot_log.stat().st_mtime_ns if boot_log.is_file() else None
                check(booted is not None, f"{boot_log} is missing")
            else:
                check(boot_log.stat().st_mtime_ns == booted, f"the template was set up again for {name}")
            check(not server_running(template_folder, base), f"a Wine server ran on the template after {name}")
            check_copy(prefix, template_folder, home)
            check(registry_dpi(prefix) == dpi, f"{prefix} is set to {registry_dpi(prefix)} dpi, not {dpi}")
            for face in ("sserife.fon", "sseriff.fon"):
                there = (prefix / "drive_c" / "windows" / "Fonts" / face).is_file()
                check(there == bitmap_face, f"{prefix}: {face} {'missing' if bitmap_face else 'there'}")
        # The programs of a copy, from the first one of its set-up on: Wine finds the prefix up to date (it would
        # set it up again, and write its update stamp anew, for a prefix that it took for another Wine's).
        for prefix, home in homes.items():
            run(["wine", envrun, "--", "cmd", "/c", "exit", "0"],
                {**base, "WINEPREFIX": str(prefix), "HOME": str(home), "WINEDEBUG": "-all",
                 "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d"},
                what=f"a program of {prefix.name}")
            check((prefix / UPDATE_STAMP).stat().st_mtime_ns == (template_folder / UPDATE_STAMP).stat().st_mtime_ns,
                  f"Wine set {prefix.name} up again")
        # A template made by another Wine (an upgrade since) is not copied: it is made anew.
        other_wine = "wine-7.0 (Debian 7.0~repack-10)\n"
        (template_folder / TEMPLATE_STAMP).write_text(other_wine)
        prefix = tmp / "prefix-upgraded"
        homes[prefix] = tmp / "home-bare"
        run([wine_run, "--make-bare-prefix", tree, prefix], {**base, "HOME": str(homes[prefix])},
            what="--make-bare-prefix after an upgrade")
        check(boot_log.stat().st_mtime_ns != booted, "a template made by another Wine was copied")
        check((template_folder / TEMPLATE_STAMP).read_text() != other_wine,
              "the template made anew names another Wine")
        check_copy(prefix, template_folder, homes[prefix])
    finally:
        for prefix in [template_folder, *homes]:
            server_running(prefix, base)


class UserWineTest(unittest.TestCase):
    def run_case(self, case):
        """case(folder, wine-run.sh, envrun.exe) in a folder of its own; each problem it found is a failure."""
        failures.clear()
        envrun = os.path.abspath(from_environment("BIDTALLY_ENVRUN", "the build's envrun.exe"))
        with tempfile.TemporaryDirectory(prefix="user-wine-", ignore_cleanup_errors=True) as folder:
            case(Path(folder), str(WINE_RUN), envrun)
        self.assertEqual(failures, [], f"{len(failures)} problems beside a user's own Wine")

    def test_user_settings(self):
        self.run_case(user_settings)

    def test_folder_in_the_way(self):
        self.run_case(folder_in_the_way)

    def test_template(self):
        self.run_case(template)
