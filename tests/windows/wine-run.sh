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
#   wine-run.sh --make-prefix BUILD-TREE FOLDER
#       makes a prefix with the settings below in FOLDER (which must not exist yet), for a test that needs a
#       prefix of its own
#   wine-run.sh --make-bare-prefix BUILD-TREE FOLDER
#       the same without the settings: the prefix as wineboot leaves it, for a test that makes its own
# BUILD-TREE may also be a file or folder in the build tree (a program of it).
#
# Every prefix is a copy of the tree's template prefix, BUILD-TREE/wine-template: a prefix that `wineboot -i` set
# up once and that never runs a program itself (copying it takes a fraction of a second, booting a prefix many
# seconds of several cores). It is made on first use, once (the others wait for it), and kept from run to run;
# one made by another Wine (its version, or its wine.inf, in the template's .bidtally-template) is made anew. Each
# copy is then made the caller's as wineboot would: its user folders (Desktop, Documents, ...) are linked to the
# caller's HOME by Wine (the template's lead to an empty home of its own), Wine names a folder of its own for
# its server's socket, and the settings below are applied.
#
# Settings, from the environment:
#   BIDTALLY_WINE_DPI=96|120|144|192   the scale of Windows, in dots per inch (LogPixels in
#                                      'HKCU\Control Panel\Desktop'); 96 (100 %) if unset
#   BIDTALLY_WINE_FONTS=windows|none   windows (the default): C:\windows\Fonts holds Wine's bitmap "MS Sans Serif"
#                                      as every Windows has it (sserife.fon for 96 dpi, sseriff.fon for 120 dpi
#                                      and more: Wine, as Windows, shows the one of the screen's scale); none:
#                                      without it, as Debian's Wine is by itself
# (Windows has a scalable "Microsoft Sans Serif" beside the bitmap face. No font of Debian has its metrics, and
# another face registered under its name would have the text-fit tests measure that face under a name it is not:
# the prefixes have none.)
# Each setting has a prefix of its own beside the others, BUILD-TREE/wine-prefixes/<dpi> (or <dpi>-nofonts): tests
# at different scales run in parallel, each in its own prefix, made on first use.
#
# The prefixes are this script's own, whatever the caller's Wine settings say: WINEPREFIX, WINESERVER, WINELOADER,
# WINEARCH and WINEDLLPATH are not used, so a user's own Wine prefix and Wine server stay out of the tests. Every
# prefix, the template too, gets a marker file (.bidtally-wine-run) when it is made; a folder without it is never
# removed, and its Wine server never ended.
set -euo pipefail

unset WINEPREFIX WINESERVER WINELOADER WINEARCH WINEDLLPATH
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono and no Gecko (the programs need neither, and setting the prefix up would ask for them), and none of
# the Linux menu entries that Wine makes for Windows shortcuts.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
# Qt on Windows logs to the debugger where no console is attached (QtTest's results too): here, to the output.
export QT_FORCE_STDERR_LOGGING=1

marker=.bidtally-wine-run
stamp=.bidtally-template         # in a template made to the end: the Wine that made it
wine_fonts=/usr/share/wine/fonts # Debian's fonts-wine
wine_inf=/usr/share/wine/wine.inf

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

# The build tree that a file or folder lies in: the nearest folder at or above it with a CMakeCache.txt.
tree_of() {
    local tree
    if [ -d "$1" ]; then
        tree=$(cd "$1" && pwd)
    else
        tree=$(cd "$(dirname "$1")" && pwd)
    fi
    while [ "$tree" != / ] && [ ! -f "$tree/CMakeCache.txt" ]; do
        tree=$(dirname "$tree")
    done
    [ "$tree" != / ] || fail "$1 is not in a build tree"
    echo "$tree"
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
    owned "$1" ||
        fail "$1 was not made by wine-run.sh (no $marker in it): left as it is. Move it away, or remove it if it" \
            "is nobody's."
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

# What a template depends on: Wine's version (with Debian's revision) and its wine.inf, whose time stamp Wine itself
# compares with a prefix's .update-timestamp to tell whether the prefix needs an update.
wine_made_by() {
    wine --version 2>/dev/null
    echo "wine.inf: $(stat -c '%s bytes, %Y' "$wine_inf" 2>/dev/null || echo none)"
    echo "WINEDLLOVERRIDES: $WINEDLLOVERRIDES"
}

# Makes the template prefix $1, made by the Wine that $2 describes: wineboot in an empty home of its own, with no X
# server (a copy's first program on a screen writes the display's settings, as in any prefix), until every
# process of the set-up has ended and the server has written the registry. Nothing runs in it afterwards.
make_template() {
    local template=$1 home started
    started=$(date +%s)
    remove_prefix "$template"
    mkdir "$template"
    echo "A Wine prefix made by wine-run.sh for Bidtally's Windows tests; they remove it at will." \
        >"$template/$marker"
    home=$(mktemp -d "${TMPDIR:-/tmp}/bidtally-wine-home.XXXXXX")
    (
        export WINEPREFIX=$template HOME=$home
        unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
        wineboot -i >"$template.boot.log" 2>&1 7>&- 9>&-
        wineserver -w 7>&- 9>&-
    )
    rm -rf "$home"
    printf '%s\n' "$2" >"$template/$stamp"
    echo "wine-run: template Wine prefix $template made in $(($(date +%s) - started)) s"
}

# Copies the template of build tree $1 into the new folder $2 (its marker first), after making the template if
# the tree has none of this Wine (once: the others wait for it; a copy holds the template's lock shared, so that
# no template is made anew under it). Then the copy is the caller's: Wine links its user folders to the caller's
# HOME, as wineboot does (it leaves a folder that is there as it is: the template's links are removed first).
copy_template() {
    local template=$1/wine-template prefix=$2 wine
    wine=$(wine_made_by)
    (
        flock -s 7
        if ! { owned "$template" && [ "$(cat "$template/$stamp" 2>/dev/null)" = "$wine" ]; }; then
            flock 7
            if ! { owned "$template" && [ "$(cat "$template/$stamp" 2>/dev/null)" = "$wine" ]; }; then
                make_template "$template" "$wine"
            fi
            flock -s 7
        fi
        mkdir "$prefix"
        echo "A Wine prefix made by wine-run.sh for Bidtally's Windows tests; they remove it at will." \
            >"$prefix/$marker"
        cp -a --reflink=auto "$template/." "$prefix/"
    ) 7>"$template.lock"
    # Not the template's: its stamp, and the name of the folder of its server's socket (Wine names one anew).
    rm -f "$prefix/$stamp" "$prefix/wineserver"
    find "$prefix/drive_c/users" -type l -delete
    # Off any screen, as the template was made: the first program that the copy shows on one sets it up for that
    # screen.
    (
        unset DISPLAY WAYLAND_DISPLAY
        run_in_prefix "$prefix" "link the user folders" regsvr32 /s shell32.dll
    )
    # Until every process it started has ended: a desktop process started off any screen and still there would
    # take the first program on a screen, whose virtual desktop then never shows.
    WINEPREFIX=$prefix wineserver -w 9>&-
}

# Runs the Windows program $3 (its arguments after it) of prefix $1 to its end, its output in the prefix's boot
# log; $2 says what it is for. On a busy machine a program of Wine's was seen to end with exit code 1 and no word
# once in a while: it is tried again, up to five times, each failure in the log.
run_in_prefix() {
    local prefix=$1 what=$2 attempt status
    shift 2
    for attempt in 1 2 3 4 5; do
        status=0
        WINEPREFIX=$prefix wine "$@" </dev/null >>"$prefix.boot.log" 2>&1 9>&- || status=$?
        [ "$status" -ne 0 ] || return 0
        echo "wine-run: attempt $attempt to $what in $prefix failed ($status)" >>"$prefix.boot.log"
        sleep 1
    done
    fail "Wine could not $what in $prefix: see $prefix.boot.log"
}

# Makes prefix $1 of build tree $2 with the settings, once (others wait for it); with "hold" as $3 and envrun.exe
# as $4, one Windows program then keeps its server, services and desktop up until the prefix is ended, its output
# nowhere: so no test's output is held open by a Wine process that the test happened to start (CTest would wait
# for it).
set_up() {
    local prefix=$1 tree=$2
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if ! { owned "$prefix" && [ -f "$prefix/.bidtally-ready" ]; }; then
            started=$(date +%s)
            # A set-up of ours that did not finish is made anew; a folder of anyone else's stops here.
            remove_prefix "$prefix"
            rm -f "$prefix.boot.log"
            copy_template "$tree" "$prefix"
            export WINEPREFIX=$prefix
            if [ "$fonts" = windows ]; then
                for face in sserife.fon sseriff.fon; do
                    [ -f "$wine_fonts/$face" ] || fail "$wine_fonts/$face is missing (Debian package fonts-wine)"
                    cp "$wine_fonts/$face" "$prefix/drive_c/windows/Fonts/"
                done
            fi
            run_in_prefix "$prefix" "set the scale" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
                /d "$dpi" /f
            # Until every process of the set-up has ended: the settings are written, the tests start on a
            # settled prefix.
            wineserver -w
            touch "$prefix/.bidtally-ready"
            echo "wine-run: Wine prefix $prefix set up in $(($(date +%s) - started)) s"
            if [ "${3:-}" = hold ]; then
                setsid wine "$4" --hold </dev/null >/dev/null 2>&1 9>&- &
                # Until a program of the prefix runs.
                run_in_prefix "$prefix" "run a program" "$4" -- cmd /c exit 0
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
        set_up "$(prefix_in "$tree")" "$tree" hold "$tree/bin/envrun.exe"
        for extra in "${@:3}"; do
            (
                choose "$extra" "$fonts"
                set_up "$(prefix_in "$tree")" "$tree" hold "$tree/bin/envrun.exe"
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
    --make-prefix | --make-bare-prefix)
        [ $# -eq 3 ] || fail "usage: wine-run.sh $1 BUILD-TREE FOLDER"
        tree=$(tree_of "$2")
        if [ -e "$3" ] || [ -L "$3" ]; then
            fail "$3 exists already: a prefix is made in a new folder"
        fi
        prefix=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
        if [ "$1" = --make-prefix ]; then
            set_up "$prefix" "$tree"
        else
            started=$(date +%s)
            copy_template "$tree" "$prefix"
            touch "$prefix/.bidtally-ready"
            echo "wine-run: Wine prefix $prefix set up in $(($(date +%s) - started)) s"
        fi
        exit 0
        ;;
    '')
        fail "usage: wine-run.sh PROGRAM.exe [ARGUMENTS...] | --new-prefix BUILD-TREE [DPI...] | --end BUILD-TREE" \
            "| --prefix BUILD-TREE | --make-prefix BUILD-TREE FOLDER | --make-bare-prefix BUILD-TREE FOLDER"
        ;;
esac

program=$1
# CMake gives imported programs (Python for a script) to the emulator as well: those are the host's own.
case $program in
    *.exe | *.EXE) ;;
    *) exec "$@" ;;
esac
tree=$(tree_of "$program")
prefix=$(prefix_in "$tree")
# In a test run, a prefix made on first use is held up as the run's first one is.
if holder_alive "$tree"; then
    set_up "$prefix" "$tree" hold "$tree/bin/envrun.exe"
else
    set_up "$prefix" "$tree"
fi
export WINEPREFIX=$prefix

# Wine leaves out the QT_ variables (the platform, the scale): envrun sets them on the Windows side.
settings=()
while IFS= read -r -d '' setting; do
    settings+=("$setting")
done < <(env -0 | grep -z '^QT_' || true)
exec wine "$tree/bin/envrun.exe" "${settings[@]}" -- "$@"
