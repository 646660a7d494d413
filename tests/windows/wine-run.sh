#!/usr/bin/env bash
# Runs a program built for Windows under Wine: CTest's emulator for the Windows build (CMAKE_CROSSCOMPILING_EMULATOR).
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is $WINEPREFIX, or wine-prefix in the build tree the program lies in. The first program to
# run in a new prefix sets it up (wineboot); the others wait for it. scripts/test-windows.sh starts each run with
# a new prefix and ends its Wine processes.
set -euo pipefail

program=$1
if [ -z "${WINEPREFIX:-}" ]; then
    tree=$(cd "$(dirname "$program")" && pwd)
    while [ "$tree" != / ] && [ ! -f "$tree/CMakeCache.txt" ]; do
        tree=$(dirname "$tree")
    done
    WINEPREFIX=$tree/wine-prefix
fi
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko: the programs need neither, and setting the prefix up would ask for them.
export WINEDLLOVERRIDES="mscoree=;mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/.bidtally-ready" ]; then
        wineboot -i >"$WINEPREFIX.boot.log" 2>&1
        touch "$WINEPREFIX/.bidtally-ready"
    fi
) 9>"$WINEPREFIX.lock"

exec wine "$@"
