#!/usr/bin/env python3
"""Installs the build tree into a scratch prefix and checks that every file is in place. (The Debian package is
built from debian/ and checked by scripts/check-debian-package.sh.)

Usage: check_install.py BUILD-DIR APP-ID WORK-DIR CMAKE"""
import shutil
import subprocess
import tempfile
import sys
from pathlib import Path

from report import report
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def expected_files(app_id):
    files = ["bin/bidtally", f"share/applications/{app_id}.desktop", f"share/metainfo/{app_id}.metainfo.xml",
             f"share/icons/hicolor/scalable/apps/{app_id}.svg", "share/doc/bidtally/copyright",
             "share/man/man6/bidtally.6"]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{app_id}.png" for s in ICON_SIZES]
    return files


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def check_install(build, app_id, work, cmake, failures):
    prefix = work / "prefix"
    run(cmake, "--install", str(build), "--prefix", str(prefix))
    installed = {str(p.relative_to(prefix)) for p in prefix.rglob("*") if p.is_file()}
    for name in expected_files(app_id):
        if name not in installed:
            failures.append(f"{name} was not installed")
    for extra in sorted(installed - set(expected_files(app_id))):
        print("note: also installed", extra)
    binary = prefix / "bin/bidtally"
    if binary.is_file():
        if not binary.stat().st_mode & 0o111:
            failures.append("bin/bidtally is not executable")
        if binary.read_bytes()[:4] != b"\x7fELF":
            failures.append("bin/bidtally is not a program")
        else:
            # The program finds its libraries where the system keeps them, not through paths of its own.
            dynamic = run("readelf", "-d", str(binary))
            if "(RPATH)" in dynamic or "(RUNPATH)" in dynamic:
                failures.append("bin/bidtally carries a library search path: "
                                + " ".join(l.strip() for l in dynamic.splitlines() if "PATH)" in l))
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png"
        if icon.is_file() and run("identify", "-format", "%w %h", str(icon)) != f"{size} {size}":
            failures.append(f"{icon.relative_to(prefix)} is not {size}x{size}")
    desktop = prefix / f"share/applications/{app_id}.desktop"
    if desktop.is_file():
        lines = desktop.read_text(encoding="utf-8").splitlines()
        if f"Icon={app_id}" not in lines or "Exec=bidtally" not in lines:
            failures.append("the installed desktop entry does not name the installed icon and program")


def main():
    build, app_id, work, cmake = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3]), sys.argv[4]
    # A folder of this run's own, so that runs of the suite side by side do not share one; kept on a failure.
    work.mkdir(parents=True, exist_ok=True)
    work = Path(tempfile.mkdtemp(dir=work))
    failures = []
    check_install(build, app_id, work, cmake, failures)
    if not failures:
        shutil.rmtree(work)
    return report("install", failures)


if __name__ == "__main__":
    sys.exit(main())
