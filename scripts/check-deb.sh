#!/usr/bin/env bash
# Builds the Debian package from a build tree, installs it with apt-get, checks that the program is then on PATH
# with its desktop files and starts, and removes it again. Needs root; CI runs it after the tests.
# Usage: scripts/check-deb.sh [BUILD-DIR]   (default: build/ci)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=$(realpath "${1:-build/ci}")
[ -f "$build/CPackConfig.cmake" ] || { echo "check-deb: $build is not a configured build tree" >&2; exit 1; }
[ -x "$build/bin/bidtally" ] || { echo "check-deb: build $build first" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
    echo "check-deb: must run as root (it installs and removes the package)" >&2
    exit 1
fi
if dpkg-query -W -f='${Status}' bidtally 2>/dev/null | grep -q 'install ok installed'; then
    echo "check-deb: bidtally is installed already; remove it first" >&2
    exit 1
fi

work=$(mktemp -d)
installed=no
cleanup() {
    if [ "$installed" = yes ]; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge bidtally >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
shopt -s nullglob
debs=("$work"/bidtally_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "check-deb: expected one bidtally_*.deb, got ${#debs[@]}" >&2; exit 1; }
echo "check-deb: built $(basename "${debs[0]}")"

installed=yes
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "${debs[0]}")")

failed=0
fail() { echo "check-deb: FAIL: $*" >&2; failed=1; }

where=$(command -v bidtally || true)
[ "$where" = /usr/bin/bidtally ] || fail "bidtally is not on PATH as /usr/bin/bidtally (found '${where}')"
for file in /usr/share/applications/org.example.Bidtally.desktop /usr/share/metainfo/org.example.Bidtally.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/org.example.Bidtally.png \
            /usr/share/icons/hicolor/scalable/apps/org.example.Bidtally.svg; do
    [ -f "$file" ] || fail "$file is missing"
done
# The installed program must find all its libraries and plugins: it starts and is still running after a while
# (the splash screen waits five seconds), on the offscreen platform so that no display is needed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 bidtally >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    fail "bidtally ended with status $status instead of running:"
    cat "$work/run.log" >&2
fi

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq --purge bidtally >/dev/null
installed=no
[ ! -e /usr/bin/bidtally ] || fail "/usr/bin/bidtally is still there after removal"

if [ "$failed" -ne 0 ]; then
    echo "check-deb: 0 passed, 1 failed"
    exit 1
fi
echo "check-deb: 1 passed, 0 failed"
