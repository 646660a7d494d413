#!/usr/bin/env bash
# Sets everything up (packages, build with warnings as errors) and runs every test: the CMake workflows "ci",
# "windows", "web", "asan" and "fuzz" (CMakePresets.json), each one configure, build and test, with the scripts
# that only a script can be: the packages, the Qt builds for Windows and the browser and the Debian package.
# BIDTALLY_JOBS sets the parallel jobs of the builds and the tests (default: the number of cores).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/bootstrap.sh scripts/packages.txt scripts/packages-windows.txt scripts/packages-web.txt
jobs=${BIDTALLY_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs BIDTALLY_JOBS=$jobs

# The static Qts for Windows and the browser (each built once, then taken from its cache) build in the background,
# one after the other, on the processor time that the steps before them leave idle: a test waiting for a window,
# a configure step that runs one compiler at a time. They run in Linux's idle scheduling class (nice 19 where
# that is refused), so that the tests beside them keep the processor whenever they want it.
# Each in a process group of its own (job control), ended with this script if it ends first; in this script's
# session all the same, for Linux shares the processor out between sessions first (autogroups), and a session of
# its own would get its share whatever its class.
mkdir -p build
idle=(chrt --idle 0)
"${idle[@]}" true 2>/dev/null || idle=(nice -n 19)
started=()
trap 'for pid in "${started[@]}"; do kill -- "-$pid" 2>/dev/null || true; done' EXIT
background() {
    set -m
    "${idle[@]}" "${@:2}" </dev/null >"build/$1.log" 2>&1 &
    started+=($!)
    set +m
}
# Waits for a background build (its pid, its log's name): its log is shown when it failed.
wait_for() {
    if ! wait "$1"; then
        tail -40 "build/$2.log" >&2
        echo "test: the background step $2 failed (build/$2.log)" >&2
        exit 1
    fi
    tail -1 "build/$2.log"
}
background qt-windows scripts/build-windows.sh --qt-only
qt_windows=$!

# The whole suite, the system tests in private X servers included, and the C++ sources' clang-format style (the
# test format, skipped with a message where clang-format 14 is missing).
cmake --workflow --preset ci

# The Windows build from Debian's packages with that Qt, then its test programs, the exe read back, the real
# program on a Wine desktop and the installer, under Wine.
wait_for $qt_windows qt-windows
background qt-web scripts/build-web.sh --qt-only
qt_web=$!
scripts/build-windows.sh
cmake --workflow --preset windows

# The web page built with Debian's emscripten and its Qt, then tested in Chromium (also as a phone), Firefox and
# WebKitGTK, two browsers a job at a time and 8 at most.
wait_for $qt_web qt-web
scripts/build-web.sh
cmake --workflow --preset web

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; the only leaks forgiven are those
# listed in tests/sanitizers/lsan.supp.
cmake --workflow --preset asan

# The fuzzers built with clang, their seeds replayed, then each fuzzed for a minute, side by side
# (BIDTALLY_FUZZ_SECONDS to change it).
cmake --workflow --preset fuzz

# The Debian package: the source package and the .deb built in a scratch copy, lintian, the hardening, then its
# installed-package tests (debian/tests, run by autopkgtest: installed, started from its desktop entry), and
# removed. It needs root.
if [ "$(id -u)" -eq 0 ]; then
    scripts/check-debian-package.sh
elif sudo -n true 2>/dev/null; then
    sudo scripts/check-debian-package.sh
else
    echo "test: skipped the Debian package check (needs root: sudo scripts/check-debian-package.sh)"
fi
