#!/usr/bin/env bash
# Sets everything up (packages, build with warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/bootstrap.sh

# The C++ sources keep the clang-format style (skipped, with a message, where clang-format 14 is missing).
scripts/check-format.sh

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# The Windows build from Debian's packages, its test programs, the real program and its installer under Wine.
scripts/test-windows.sh

# The web page built with Debian's emscripten and tested in headless Chromium.
scripts/test-web.sh

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
scripts/sanitize.sh

# Each fuzzer for a minute, after replaying its seeds (BIDTALLY_FUZZ_SECONDS to change it).
scripts/fuzz.sh "${BIDTALLY_FUZZ_SECONDS:-60}"

# The Debian package: the source package and the .deb built in a scratch copy, lintian, the hardening, then
# installed with apt-get, started from its desktop entry, and removed. It needs root.
if [ "$(id -u)" -eq 0 ]; then
    scripts/check-debian-package.sh
elif sudo -n true 2>/dev/null; then
    sudo scripts/check-debian-package.sh
else
    echo "test: skipped the Debian package check (needs root: sudo scripts/check-debian-package.sh)"
fi
