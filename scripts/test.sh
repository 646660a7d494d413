#!/usr/bin/env bash
# Sets everything up (packages, build with warnings as errors) and runs every test: the CMake workflows "ci",
# "windows", "web", "asan" and "fuzz" (CMakePresets.json), each one configure, build and test, with the scripts
# that only a script can be: the packages, the Qt builds for Windows and the browser and the Debian package.
# BIDTALLY_JOBS sets the parallel jobs of the builds and the tests (default: the number of cores).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/bootstrap.sh
jobs=${BIDTALLY_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs BIDTALLY_JOBS=$jobs

# The whole suite, the system tests in private X servers included, and the C++ sources' clang-format style (the
# test format, skipped with a message where clang-format 14 is missing).
cmake --workflow --preset ci

# The Windows build from Debian's packages (the static Qt comes from its cache after the first run), then its
# test programs, the exe read back, the real program on a Wine desktop and the installer, under Wine.
scripts/build-windows.sh
cmake --workflow --preset windows

# The web page built with Debian's emscripten (its Qt for WebAssembly comes from a cache after the first run),
# then tested in Chromium (also as a phone), Firefox and WebKitGTK, two browsers a job at a time and 8 at most.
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
