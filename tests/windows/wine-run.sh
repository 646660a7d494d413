#!/usr/bin/env bash
# Runs a program built for Windows under Wine: CTest's emulator for the Windows build (CMAKE_CROSSCOMPILING_EMULATOR).
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
#       runs the program in a Wine prefix of the build tree it lies in, made first if there is none (the other
#       programs wait for it)
#   wine-run.sh --new-prefix BUILD-TREE [DPI...]
#       starts a test run of the tree (CTest's fixture windows_prefix): waits until no other run of the same tree
#       holds its turn, removes the prefixes this script made for the tree before, makes the one of the settings
#       below anew (and one for each DPI given) and keeps them up until --end
#   wine-run.sh --end BUILD-TREE
#       ends the Wine servers of the tree's prefixes, and the run's turn
#   wine-run.sh --prefix BUILD-TREE
#       prints the folder of the prefix that a program of the tree runs in with the settings below
#   wine-run.sh --make-prefix FOLDER
#       makes a prefix with the settings below in FOLDER (which must not exist yet), for a test that needs a
#       prefix of its own
#
# Settings, from the environment:
#   BIDTALLY_WINE_DPI=96|120|144|192   the scale of Windows, in dots per inch (LogPixels in
#                                      'HKCU\Control Panel\Desktop'); 96 (100 %) if unset
#   BIDTALLY_WINE_FONTS=windows|none   windows (the default): C:\windows\Fonts holds Wine's bitmap "MS Sans Serif"
#                                      as every Windows has it (sserife.fon for 96 dpi, sseriff.fon for 120 dpi
#                                      and more: Wine, as Windows, shows the one of the screen's scale); none:
#                                      without it, as Debian's Wine is by itself
# Each setting has a prefix of its own beside the others, BUILD-TREE/wine-prefixes/<dpi> (or <dpi>-nofonts): tests
# at different scales run in parallel, each in its own prefix, made on first use.
#
# The prefixes are this script's own, whatever the caller's Wine settings say: WINEPREFIX, WINESERVER, WINELOADER,
# WINEARCH and WINEDLLPATH are not used, so a user's own Wine prefix and Wine server stay out of the tests. Every
# prefix gets a marker file (.bidtally-wine-run) when it is made; a folder without it is never removed, and its
# Wine server never ended.
set -euo pipefail

unset WINEPREFIX WINESERVER WINELOADER WINEARCH WINEDLLPATH
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko (the programs need neither, and setting the prefix up would ask for them), and none of
# the Linux menu entries that Wine makes for Windows shortcuts.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
# Qt on Windows logs to the debugger where no console is attached (QtTest's results too): here, to the output.
export QT_FORCE_STDERR_LOGGING=1

marker=.bidtally-wine-run
wine_fonts=/usr/share/wine/fonts # Debian's fonts-wine

fail() {
    echo "wine-run: $*" >&2
    exit 1
}

# The settings: choose DPI FONTS.
choose() {
    dpi=$1 fonts=$2
    case $dpi in
        96 | 120 | 144 | 192) ;;
        *) fail "a scale of $dpi dpi: 96, 120, 144 or 192 (BIDTALLY_WINE_DPI)" ;;
    esac
    case $fonts in
        windows) variant=$dpi ;;
        none) variant=$dpi-nofonts ;;
        *) fail "fonts $fonts: windows or none (BIDTALLY_WINE_FONTS)" ;;
    esac
}
choose "${BIDTALLY_WINE_DPI:-96}" "${BIDTALLY_WINE_FONTS:-windows}"

# The prefix of the settings in a build tree.
prefix_in() {
    echo "$1/wine-prefixes/$variant"
}

owned() {
    [ -d "$1" ] && [ ! -L "$1" ] && [ -f "$1/$marker" ]
}

end_server() {
    if owned "$1"; then
        WINEPREFIX=$1 wineserver -k 2>/dev/null || true
    fi
}

remove_prefix() {
    [ -e "$1" ] || [ -L "$1" ] || return 0
    owned "$1" || fail "$1 was not made by wine-run.sh (no $marker in it): left as it is. Move it away, or remove it if it is nobody's."
    end_server "$1"
    rm -rf "$1"
}

# Whether a test run of the tree holds its turn (--new-prefix until --end): the pid of its holder and CTest's.
holder_alive() {
    local pid parent
    [ -f "$1/wine-run.holder" ] || return 1
    read -r pid parent <"$1/wine-run.holder" || return 1
    [ "$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")" = "tail --pid=$parent -f /dev/null " ]
}

# Makes prefix $1 with the settings, once (others wait for it); with "hold" as $2 and envrun.exe as $3, one
# Windows program then keeps its server, services and desktop up until the prefix is ended, its output nowhere:
# so no test's output is held open by a Wine process that the test happened to start (CTest would wait for it).
set_up() {
    local prefix=$1
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if ! { owned "$prefix" && [ -f "$prefix/.bidtally-ready" ]; }; then
            started=$(date +%s)
            # A set-up of ours that did not finish is made anew; a folder of anyone else's stops here.
            remove_prefix "$prefix"
            mkdir "$prefix"
            echo "A Wine prefix made by wine-run.sh for Bidtally's Windows tests; they remove it at will." >"$prefix/$marker"
            export WINEPREFIX=$prefix
            wineboot -i >"$prefix.boot.log" 2>&1 9>&-
            if [ "$fonts" = windows ]; then
                for face in sserife.fon sseriff.fon; do
                    [ -f "$wine_fonts/$face" ] || fail "$wine_fonts/$face is missing (Debian package fonts-wine)"
                    cp "$wine_fonts/$face" "$prefix/drive_c/windows/Fonts/"
                done
            fi
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >>"$prefix.boot.log" 2>&1 9>&-
            # Until every process of the set-up has ended: the settings are written, the tests start on a
            # settled prefix.
            wineserver -w
            touch "$prefix/.bidtally-ready"
            echo "wine-run: Wine prefix $prefix set up in $(($(date +%s) - started)) s"
            if [ "${2:-}" = hold ]; then
                setsid wine "$3" --hold </dev/null >/dev/null 2>&1 9>&- &
                wine "$3" -- cmd /c exit 0 </dev/null >/dev/null 2>&1 9>&-
            fi
        fi
    ) 9>"$prefix.lock"
}

case ${1:-} in
    --new-prefix)
        tree=$(cd "$2" && pwd)
        # Runs of one build tree share its prefixes, so they take turns: this run holds the tree's lock until its
        # end (--end) or until CTest, which started this script, is gone; another run waits here for it.
        exec 8>"$tree/wine-run.lock"
        flock 8
        tail --pid="$PPID" -f /dev/null </dev/null >/dev/null 2>&1 &
        echo "$! $PPID" >"$tree/wine-run.holder"
        exec 8>&-
        for prefix in "$tree"/wine-prefixes/*; do
            [ -d "$prefix" ] || continue
            remove_prefix "$prefix"
            rm -f "$prefix.boot.log"
        done
        set_up "$(prefix_in "$tree")" hold "$tree/bin/envrun.exe"
        for extra in "${@:3}"; do
            (
                choose "$extra" "$fonts"
                set_up "$(prefix_in "$tree")" hold "$tree/bin/envrun.exe"
            )
        done
        exit 0
        ;;
    --end)
        tree=$(cd "$2" && pwd)
        for prefix in "$tree"/wine-prefixes/*; do
            end_server "$prefix"
        done
        # The next run of this tree may start.
        if holder_alive "$tree"; then
            kill "$(cut -d' ' -f1 "$tree/wine-run.holder")"
        fi
        rm -f "$tree/wine-run.holder"
        exit 0
        ;;
    --prefix)
        prefix_in "$(cd "$2" && pwd)"
        exit 0
        ;;
    --make-prefix)
        [ ! -e "$2" ] || fail "$2 exists already: a prefix is made in a new folder"
        set_up "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
        exit 0
        ;;
    '')
        fail "usage: wine-run.sh PROGRAM.exe [ARGUMENTS...] | --new-prefix BUILD-TREE [DPI...] | --end BUILD-TREE"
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
[ "$tree" != / ] || fail "$program is not in a build tree"
prefix=$(prefix_in "$tree")
# In a test run, a prefix made on first use is held up as the run's first one is.
if holder_alive "$tree"; then
    set_up "$prefix" hold "$tree/bin/envrun.exe"
else
    set_up "$prefix"
fi
export WINEPREFIX=$prefix

# Wine leaves out the QT_ variables (the platform, the scale): envrun sets them on the Windows side.
settings=()
while IFS= read -r -d '' setting; do
    settings+=("$setting")
done < <(env -0 | grep -z '^QT_' || true)
exec wine "$tree/bin/envrun.exe" "${settings[@]}" -- "$@"
