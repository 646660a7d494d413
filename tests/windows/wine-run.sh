#!/usr/bin/env bash
# Runs a program built for Windows under Wine: CTest's emulator for the Windows build (CMAKE_CROSSCOMPILING_EMULATOR).
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]   runs the program in the Wine prefix of the build tree it lies in
#   wine-run.sh --new-prefix BUILD-TREE      makes that prefix anew (wineboot) and keeps it up, before a CTest run
#                                            (another run of the same tree waits until that run has ended)
#   wine-run.sh --end BUILD-TREE             ends every Wine process of the prefix, after a CTest run
# The prefix is $WINEPREFIX, or wine-prefix in the build tree. A program that finds no prefix sets one up first
# (the others wait for it).
set -euo pipefail

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko (the programs need neither, and setting the prefix up would ask for them), and none of
# the Linux menu entries that Wine makes for Windows shortcuts.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# Qt on Windows logs to the debugger where no console is attached (QtTest's results too): here, to the output.
export QT_FORCE_STDERR_LOGGING=1

set_up() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.bidtally-ready" ]; then
            started=$(date +%s)
            wineboot -i >"$WINEPREFIX.boot.log" 2>&1
            # Until every process of the set-up has ended: the tests start on a settled prefix.
            wineserver -w
            touch "$WINEPREFIX/.bidtally-ready"
            echo "wine-run: Wine prefix $WINEPREFIX set up in $(($(date +%s) - started)) s"
        fi
    ) 9>"$WINEPREFIX.lock"
}

case $1 in
    --new-prefix)
        export WINEPREFIX=${WINEPREFIX:-$2/wine-prefix}
        # Runs of one build tree share its prefix, so they take turns: this run holds the tree's lock until its
        # end (--end) or until CTest, which started this script, is gone; another run waits here for it.
        exec 8>"$2/wine-run.lock"
        flock 8
        tail --pid="$PPID" -f /dev/null </dev/null >/dev/null 2>&1 &
        echo $! >"$2/wine-run.holder"
        exec 8>&-
        if [ -d "$WINEPREFIX" ]; then
            wineserver -k 2>/dev/null || true
            rm -rf "$WINEPREFIX"
        fi
        set_up
        # One Windows program runs the whole test run through, its output nowhere: so the prefix's server and
        # services stay up between the tests, and none of them holds a test's output open after its end (CTest
        # would wait for it).
        setsid wine "$2/bin/envrun.exe" --hold </dev/null >/dev/null 2>&1 &
        wine "$2/bin/envrun.exe" -- cmd /c exit 0 </dev/null >/dev/null 2>&1
        exit 0
        ;;
    --end)
        export WINEPREFIX=${WINEPREFIX:-$2/wine-prefix}
        wineserver -k 2>/dev/null || true
        # The next run of this tree may start.
        kill "$(cat "$2/wine-run.holder")" 2>/dev/null || true
        exit 0
        ;;
esac

program=$1
# CMake gives imported programs (Python for a script) to the emulator as well: those are the host's own.
case $program in
    *.exe | *.EXE) ;;
    *) exec "$@" ;;
esac
tree=$(cd "$(dirname "$program")" && pwd)
while [ "$tree" != / ] && [ ! -f "$tree/CMakeCache.txt" ]; do
    tree=$(dirname "$tree")
done
export WINEPREFIX=${WINEPREFIX:-$tree/wine-prefix}
set_up

# Wine leaves out the QT_ variables (the platform, the scale): envrun sets them on the Windows side.
settings=()
while IFS= read -r -d '' setting; do
    settings+=("$setting")
done < <(env -0 | grep -z '^QT_' || true)
exec wine "$tree/bin/envrun.exe" "${settings[@]}" -- "$@"
