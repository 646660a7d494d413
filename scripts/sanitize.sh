#!/usr/bin/env bash
# Builds the whole tree in Debug under AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan") and runs
# the whole test suite under them, the system tests under Xvfb included. Leak checking is on; the only leaks
# forgiven are those listed in tests/sanitizers/lsan.supp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --preset asan
cmake --build --preset asan
ctest --preset asan --parallel "$(nproc)"
