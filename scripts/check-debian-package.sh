#!/usr/bin/env bash
# The Debian package as a packager and then a user meet it. In a scratch copy of the sources: builds the
# source package and the .deb from debian/ with dpkg-buildpackage, checks the build log's hardening flags (blhc),
# the program's (hardening-check, readelf) and the packages (lintian, failing on any error or warning). Then
# installs the .deb with apt-get, checks that `bidtally --version` answers, that the desktop entry, the AppStream
# metainfo and the manual page are in place and valid, that the program starts from its desktop entry and shows
# its window in a private X server, and removes it again. The packages, the build log and lintian's report stay
# in build/debian-package/. Needs root (apt-get) and the packages of scripts/packages.txt; scripts/test.sh runs
# it last.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)

say() { echo "debian-package: $*"; }
die() {
    echo "debian-package: $*" >&2
    exit 1
}

if [ "$(id -u)" -ne 0 ]; then
    die "must run as root (it installs and removes the package)"
fi
if dpkg-query -W -f='${Status}' bidtally 2>/dev/null | grep -q 'install ok installed'; then
    die "bidtally is installed already; remove it first (apt-get remove bidtally)"
fi
for tool in dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian hardening-check:devscripts blhc:blhc \
    readelf:binutils desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db Xvfb:xvfb \
    xdpyinfo:x11-utils xdotool:xdotool xprop:x11-utils; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        die "${tool%%:*} is missing (Debian package ${tool#*:}); scripts/bootstrap.sh installs it"
    fi
done

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
deb=bidtally_${version}_${arch}.deb
changes=bidtally_${version}_${arch}.changes
# A desktop session's search path on Debian; root's has no /usr/games.
session_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

work=$(mktemp -d)
# apt-get reads the package as its own unprivileged user.
chmod 755 "$work"
out=$root/build/debian-package
installed=no
xvfb_pid=
program_pid=
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [ "$installed" = yes ]; then
        DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove --purge bidtally >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
    # Run through sudo, the report belongs to the one who asked for it.
    if [ -n "${SUDO_UID:-}" ] && [ -d "$out" ]; then
        chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$out" || true
    fi
}
trap cleanup EXIT

passed=0
failed=0
# check WHAT COMMAND...: runs a check, counts it and says how it went.
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        say "ok: $what"
    else
        failed=$((failed + 1))
        say "FAIL: $what" >&2
    fi
}

# --- Build, in a copy of the sources as they are now (tracked and new files, no build trees).
source_copy=$work/bidtally-$upstream
mkdir -p "$source_copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
        # A file deleted in the work tree is still listed until the deletion is staged.
        if [ -e "$file" ] || [ -L "$file" ]; then
            printf '%s\0' "$file"
        fi
    done | xargs -0 cp -P --parents -t "$source_copy"
else
    tar --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . | tar -C "$source_copy" -xf -
fi

# The upstream tarball is the same tree without debian/, so the source package is exactly debian/.
tar -C "$work" --exclude="bidtally-$upstream/debian" -cJf "$work/bidtally_$upstream.orig.tar.xz" "bidtally-$upstream"

say "building the source package and $deb (log: build/debian-package/build.log)"
rm -rf "$out"
mkdir -p "$out"
options="parallel=$(nproc)"
if [ -n "${DEB_BUILD_OPTIONS:-}" ]; then
    options="$DEB_BUILD_OPTIONS $options"
fi
status=0
(cd "$source_copy" && DEB_BUILD_OPTIONS="$options" dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || [ ! -f "$work/$deb" ]; then
    tail -40 "$out/build.log" >&2
    die "dpkg-buildpackage failed with status $status"
fi
cp "$work"/*.deb "$work"/*.dsc "$work"/*.tar.xz "$work"/*.buildinfo "$work/$changes" "$out/"
# The application id that names the desktop entry, the metainfo and the icons, as the package's own build
# configured it (debian/rules builds in obj-<host triplet>; cmake/BuildSettings.cmake caches it).
cache=$source_copy/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/CMakeCache.txt
app_id=$(sed -n 's/^BIDTALLY_APP_ID:INTERNAL=//p' "$cache" 2>/dev/null || true)
[ -n "$app_id" ] || die "no BIDTALLY_APP_ID in $cache"
say "application id: $app_id"

# --- The package as lintian, blhc and the ELF tools see it.
lint() {
    local status=0
    # The .changes takes in the source package, the .deb, its debug symbols and the .buildinfo.
    lintian --fail-on error,warning --display-info "$work/$changes" >"$out/lintian.txt" 2>&1 || status=$?
    sed 's/^/    /' "$out/lintian.txt"
    # What is overridden, and why, is in debian/bidtally.lintian-overrides.
    lintian --show-overrides "$work/$changes" 2>/dev/null | grep '^O:' | sed 's/^/    /' || true
    return "$status"
}
check "lintian reports no error and no warning" lint

flags_in_log() { blhc --bindnow "$out/build.log"; }
check "every compile and link line of the build log has the hardening flags (blhc)" flags_in_log

unpacked=$work/unpacked
dpkg-deb -x "$work/$deb" "$unpacked"
binary=$unpacked/usr/games/bidtally
hardened() {
    [ -x "$binary" ] || { echo "    no usr/games/bidtally in the package" >&2; return 1; }
    local report dynamic ok=0
    report=$(hardening-check "$binary" || true)
    dynamic=$(readelf -d "$binary")
    sed 's/^/    /' <<<"$report"
    grep -E 'FLAGS|PATH' <<<"$dynamic" | sed 's/^/    readelf -d:/'
    for line in "Position Independent Executable: yes" "Stack protected: yes" "Read-only relocations: yes" \
        "Immediate binding: yes"; do
        grep -qF "$line" <<<"$report" || { echo "    hardening-check does not say '$line'" >&2; ok=1; }
    done
    # FORTIFY leaves calls alone whose buffer sizes the compiler cannot know; the only ones this program makes
    # are such memcpy/memmove calls in Qt's inline container code. That the flag was given is blhc's check.
    grep -qE "Fortify Source functions: (yes|no, only unprotected functions found)" <<<"$report" ||
        { echo "    hardening-check finds unfortified calls to fortifiable functions" >&2; ok=1; }
    grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" || { echo "    no BIND_NOW" >&2; ok=1; }
    grep -qE '\(FLAGS_1\) +Flags: NOW PIE' <<<"$dynamic" || { echo "    FLAGS_1 is not NOW PIE" >&2; ok=1; }
    if grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic"; then
        echo "    the program carries a library search path" >&2
        ok=1
    fi
    return "$ok"
}
check "the program is hardened (hardening-check, readelf -d)" hardened

fields() {
    local ok=0
    field() { dpkg-deb -f "$work/$deb" "$1"; }
    [ "$(field Package) $(field Version) $(field Architecture)" = "bidtally $version $arch" ] ||
        { echo "    the package is $(field Package) $(field Version) $(field Architecture)" >&2; ok=1; }
    [ "$(field Section)" = games ] || { echo "    Section is $(field Section)" >&2; ok=1; }
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 "fonts-liberation2 | fonts-liberation | fonts-croscore"; do
        grep -qF "$needed" <<<"$(field Depends)" || { echo "    Depends lacks $needed: $(field Depends)" >&2; ok=1; }
    done
    [ "$(field Recommends)" = qt6-wayland ] || { echo "    Recommends is '$(field Recommends)'" >&2; ok=1; }
    return "$ok"
}
check "the package's name, version, section and relations" fields

# --- Installed with apt-get, as a user would.
say "installing $deb"
installed=yes
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install --no-install-recommends "$work/$deb" >"$out/install.log" 2>&1 ||
    { cat "$out/install.log" >&2; die "apt-get could not install $deb"; }

answers_version() {
    local where answer
    where=$(PATH=$session_path command -v bidtally || true)
    [ "$where" = /usr/games/bidtally ] || { echo "    bidtally on a session's PATH is '$where'" >&2; return 1; }
    # No display: the answer must not need one.
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH=$session_path QT_QPA_PLATFORM=xcb bidtally --version)
    echo "    bidtally --version: $answer"
    [ "$answer" = "Bidtally $upstream" ]
}
check "bidtally --version answers 'Bidtally $upstream'" answers_version

desktop=/usr/share/applications/$app_id.desktop
desktop_entry() {
    [ -f "$desktop" ] || { echo "    $desktop is missing" >&2; return 1; }
    desktop-file-validate "$desktop" || return 1
    local exec icon
    exec=$(sed -n 's/^Exec=//p' "$desktop" | head -1)
    icon=$(sed -n 's/^Icon=//p' "$desktop" | head -1)
    [ "$(PATH=$session_path command -v "${exec%% *}")" = /usr/games/bidtally ] ||
        { echo "    Exec=$exec does not start the installed program" >&2; return 1; }
    local picture
    for picture in "48x48/apps/$icon.png" "scalable/apps/$icon.svg"; do
        [ -f "/usr/share/icons/hicolor/$picture" ] || { echo "    Icon=$icon: no hicolor/$picture" >&2; return 1; }
    done
}
check "the desktop entry is valid and names the installed program and icon" desktop_entry

metainfo=/usr/share/metainfo/$app_id.metainfo.xml
metainfo_valid() {
    [ -f "$metainfo" ] || { echo "    $metainfo is missing" >&2; return 1; }
    appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 | sed 's/^/    /'
    [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
    grep -qF "<release version=\"$upstream\"" "$metainfo" ||
        { echo "    the metainfo's releases do not name $upstream" >&2; return 1; }
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
}
check "the AppStream metainfo is valid and names this release" metainfo_valid

manual=/usr/share/man/man6/bidtally.6.gz
manual_page() {
    [ -f "$manual" ] || { echo "    $manual is missing (a dpkg path-exclude for /usr/share/man?)" >&2; return 1; }
    [ "$(PATH=$session_path man -w 6 bidtally)" = "$manual" ] || { echo "    man does not find $manual" >&2; return 1; }
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "    $warnings" >&2; return 1; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null | grep -q 'bidtally - hand lists and score sheet'
}
check "the manual page is installed in section 6 and formats without a warning" manual_page

# The desktop entry's command, started in a private X server as the desktop menu would: a window of the
# program maps, with the window class that the entry's StartupWMClass names.
starts_from_menu() {
    local exec wm_class home=$work/home window='' deadline
    exec=$(sed -n 's/^Exec=//p' "$desktop" | head -1 | sed 's/ %[fFuUick]//g')
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop" | head -1)
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    deadline=$((SECONDS + 20))
    until [ -s "$work/display" ] && DISPLAY=:$(cat "$work/display") xdpyinfo >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "    Xvfb did not start" >&2; return 1; }
        sleep 0.1
    done
    local display
    display=:$(cat "$work/display")
    env -i PATH=$session_path HOME="$home" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$display" LANG=C.UTF-8 \
        DBUS_SESSION_BUS_ADDRESS=disabled: sh -c "exec $exec" >"$work/program.log" 2>&1 &
    program_pid=$!
    deadline=$((SECONDS + 20))
    while [ -z "$window" ]; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            echo "    the program ended:" >&2
            sed 's/^/      /' "$work/program.log" >&2
            return 1
        fi
        [ "$SECONDS" -lt "$deadline" ] || { echo "    no window mapped within 20 s" >&2; return 1; }
        window=$(DISPLAY=$display xdotool search --all --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | head -1 || true)
        [ -n "$window" ] || sleep 0.1
    done
    local class
    class=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
    echo "    window $window: $class"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    grep -qF "\"$wm_class\"" <<<"$class" || { echo "    the window's class is not StartupWMClass=$wm_class" >&2; return 1; }
}
check "the program starts from its desktop entry and shows its window" starts_from_menu

say "removing bidtally"
DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove --purge bidtally >>"$out/install.log" 2>&1
installed=no
removed() {
    ! dpkg-query -W -f='${Status}' bidtally 2>/dev/null | grep -q 'install ok installed' &&
        [ ! -e /usr/games/bidtally ] && [ ! -e "$desktop" ] && [ ! -e "$metainfo" ] && [ ! -e "$manual" ]
}
check "apt-get removes the program and its files" removed

echo "debian-package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
