#!/usr/bin/env bash
# Sets everything up (packages, build with warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/bootstrap.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
