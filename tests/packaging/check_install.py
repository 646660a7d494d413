#!/usr/bin/env python3
"""Installs the build tree into a scratch prefix, or packs it as a .deb, and checks that every file is in place.

Usage: check_install.py install BUILD-DIR WORK-DIR CMAKE
       check_install.py deb BUILD-DIR WORK-DIR CMAKE PROJECT-VERSION"""
import shutil
import subprocess
import sys
from pathlib import Path

APP_ID = "org.example.Bidtally"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def expected_files():
    files = ["bin/bidtally", f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
             f"share/icons/hicolor/scalable/apps/{APP_ID}.svg", "share/doc/bidtally/copyright"]
    files += [f"share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return files


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def check_install(build, work, cmake, failures):
    prefix = work / "prefix"
    run(cmake, "--install", str(build), "--prefix", str(prefix))
    installed = {str(p.relative_to(prefix)) for p in prefix.rglob("*") if p.is_file()}
    for name in expected_files():
        if name not in installed:
            failures.append(f"{name} was not installed")
    for extra in sorted(installed - set(expected_files())):
        print("note: also installed", extra)
    binary = prefix / "bin/bidtally"
    if binary.is_file():
        if not binary.stat().st_mode & 0o111:
            failures.append("bin/bidtally is not executable")
        if binary.read_bytes()[:4] != b"\x7fELF":
            failures.append("bin/bidtally is not a program")
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"
        if icon.is_file() and run("identify", "-format", "%w %h", str(icon)) != f"{size} {size}":
            failures.append(f"{icon.relative_to(prefix)} is not {size}x{size}")
    desktop = prefix / f"share/applications/{APP_ID}.desktop"
    if desktop.is_file():
        lines = desktop.read_text(encoding="utf-8").splitlines()
        if f"Icon={APP_ID}" not in lines or "Exec=bidtally" not in lines:
            failures.append("the installed desktop entry does not name the installed icon and program")


def check_deb(build, work, cmake, version, failures):
    cpack = Path(cmake).with_name("cpack")
    run(str(cpack), "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", str(work))
    arch = run("dpkg", "--print-architecture").strip()
    deb = work / f"bidtally_{version}_{arch}.deb"
    made = sorted(p.name for p in work.glob("*.deb"))
    if not deb.is_file():
        failures.append(f"no {deb.name}; cpack made {made}")
        return
    listed = set()
    for line in run("dpkg-deb", "-c", str(deb)).splitlines():
        fields = line.split(None, 5)
        if line.startswith("-"):
            listed.add(fields[5].removeprefix("./usr/"))
            if fields[5] == "./usr/bin/bidtally" and "x" not in fields[0][1:4]:
                failures.append("usr/bin/bidtally is not executable in the package")
    for name in expected_files():
        if name not in listed:
            failures.append(f"usr/{name} is not in the package")

    def field(name):
        return run("dpkg-deb", "-f", str(deb), name).strip()

    if field("Package") != "bidtally" or field("Version") != version or field("Architecture") != arch:
        failures.append(f"package identity is {field('Package')} {field('Version')} {field('Architecture')}")
    if "example.org" not in field("Maintainer"):
        failures.append(f"maintainer is {field('Maintainer')!r}")
    depends = [d.strip().split()[0] for d in field("Depends").split(",")]
    # Found by dpkg-shlibdeps from the libraries the program links.
    for needed in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "libstdc++6"):
        if needed not in depends:
            failures.append(f"Depends lacks {needed}: {field('Depends')}")


def main():
    mode, build, work, cmake = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    failures = []
    if mode == "install":
        check_install(build, work, cmake, failures)
    else:
        check_deb(build, work, cmake, sys.argv[5], failures)
    for failure in failures:
        print("FAIL:", failure)
    print(f"{mode}: {len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
