#!/usr/bin/env bash
# Builds Bidtally for Windows (scripts/build-windows.sh: the static Qt comes from its cache after the first run)
# and runs the Windows tests under Wine: every test program of tests/, the exe read back, the real program on a
# Wine desktop, the installer. Each run has a Wine prefix of its own, ended when the run ends.
# BIDTALLY_JOBS sets the parallel jobs of the build and the tests (default: the number of cores).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${BIDTALLY_JOBS:-$(nproc)}
BIDTALLY_JOBS=$jobs scripts/build-windows.sh
ctest --preset windows --parallel "$jobs"
