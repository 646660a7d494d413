#!/usr/bin/env bash
# Runs every benchmark of one build and prints the figures against their goals, e.g.
#   cmake --preset ci && cmake --build --preset ci && bench/run.sh build/ci
# Options after the build folder: --runs N (start-ups of each program, default 10), --only startup,flash,...,
# --windows DIR (the Windows build that --only wine times under Wine, build/windows by default), --wine-dpi N
# (Windows' scale for it, 96 by default), --json FILE (every figure measured). Needs Xvfb and xdpyinfo
# (scripts/packages.txt); --only wine also Wine (wine64, fonts-wine) and xdotool.
set -euo pipefail
if [ $# -lt 1 ]; then
    echo "usage: $0 <build-dir> [--runs N] [--only startup,flash,posting,handcopy,wine] [--windows DIR]" \
        "[--wine-dpi N] [--json FILE]" >&2
    exit 2
fi
exec python3 "$(dirname "${BASH_SOURCE[0]}")/run.py" "$@"
