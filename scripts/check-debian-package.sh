#!/usr/bin/env bash
# The Debian package as a packager and then a user meet it. In a scratch copy of the sources: builds the
# source package and the .deb from debian/ with dpkg-buildpackage, checks the build log's hardening flags (blhc),
# the program's (hardening-check, readelf) and the packages (lintian, failing on any error or warning). Then
# autopkgtest installs the .deb on this machine and runs the installed-package tests of debian/tests/control
# (`bidtally --version`, the desktop entry, the AppStream metainfo and the manual page, the program started from
# its desktop entry in a private X server), and apt-get removes it again. The packages, the build log, lintian's
# report and autopkgtest's logs stay in build/debian-package/. Needs root (apt-get) and the packages of
# scripts/packages.txt; scripts/test.sh runs it last.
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
    readelf:binutils autopkgtest:autopkgtest; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        die "${tool%%:*} is missing (Debian package ${tool#*:}); scripts/bootstrap.sh installs it"
    fi
done

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)
deb=bidtally_${version}_${arch}.deb
changes=bidtally_${version}_${arch}.changes

work=$(mktemp -d)
# apt-get reads the package as its own unprivileged user.
chmod 755 "$work"
out=$root/build/debian-package
installed=no
apt=(apt-get -y -qq -o DPkg::Lock::Timeout=300)
cleanup() {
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
options="parallel=${BIDTALLY_JOBS:-$(nproc)}"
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

# --- Installed, as a user would have it: autopkgtest installs the .deb (and the tests' own Depends) with apt-get
# and runs debian/tests/control on this machine (the null runner). It leaves the package installed.
say "installing $deb and running its installed-package tests (autopkgtest, log: build/debian-package/autopkgtest/)"
installed=yes
installed_tests() {
    local status=0 name result
    # It reads debian/tests from the source package of the .changes, and installs the .deb in it.
    autopkgtest --output-dir "$out/autopkgtest" "$work/$changes" -- null >"$out/autopkgtest.log" 2>&1 || status=$?
    # Each test's own report and its result.
    if [ -f "$out/autopkgtest/summary" ]; then
        while read -r name result; do
            cat "$out/autopkgtest/$name-stdout" "$out/autopkgtest/$name-stderr" 2>/dev/null | sed 's/^/      /'
            echo "    $name: $result"
        done <"$out/autopkgtest/summary"
    fi
    if [ "$status" -ne 0 ]; then
        echo "    autopkgtest ended with status $status (log: build/debian-package/autopkgtest.log)" >&2
        return 1
    fi
}
check "the installed package passes debian/tests (autopkgtest)" installed_tests

# What the package installed, to see it gone after removal.
mapfile -t package_files < <(dpkg-query -L bidtally 2>/dev/null | while IFS= read -r file; do
    if [ -f "$file" ] || [ -L "$file" ]; then printf '%s\n' "$file"; fi
done)
say "removing bidtally"
DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove --purge bidtally >"$out/remove.log" 2>&1
installed=no
removed() {
    local file left=0
    if dpkg-query -W -f='${Status}' bidtally 2>/dev/null | grep -q 'install ok installed'; then
        echo "    bidtally is still installed" >&2
        return 1
    fi
    [ "${#package_files[@]}" -gt 0 ] || { echo "    the package installed no file" >&2; return 1; }
    for file in "${package_files[@]}"; do
        if [ -e "$file" ] || [ -L "$file" ]; then
            echo "    $file is left" >&2
            left=1
        fi
    done
    [ "$left" -eq 0 ] && [ ! -e /usr/games/bidtally ]
}
check "apt-get removes the program and every file of the package" removed

echo "debian-package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
