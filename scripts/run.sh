#!/usr/bin/env bash
# Sets everything up (packages, build) and starts Bidtally.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Bidtally is built (build/release/bin/bidtally), but there is no display to show it on." >&2
    echo "Run it inside a desktop session, or under a virtual X server:" >&2
    echo "  xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
exec build/release/bin/bidtally
