# Sourced by the build scripts that build a Qt of their own from Debian's qt6-base source.
# Sets qt_package_version (Debian's, e.g. 6.4.2+dfsg-10) and qt_version (6.4.2), and defines
#   as_root COMMAND...     runs a command as root (sudo where not root);
#   qt_source_dir CACHE    makes sure Debian's source of qt6-base is unpacked under CACHE/source (adding a
#                          deb-src entry to apt's sources where there is none) and prints its folder;
#   build_qt ...           builds and installs a Qt from that source, once, into a cache folder;
#   build_with_qt ...      builds this tree with a preset and such a Qt.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

has_deb_src() {
    grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources
}

add_deb_src() {
    # The same archive as the deb entry of Debian's own sources file, for source packages.
    local deb_entry=/etc/apt/sources.list.d/debian.sources
    if [ ! -f "$deb_entry" ]; then
        echo "no deb-src entry and no $deb_entry to make one from; add a deb-src entry" >&2
        return 1
    fi
    echo "adding a deb-src entry (/etc/apt/sources.list.d/debian-src.sources)" >&2
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:.*deb/ && /debian\/?$|debian[[:space:]]/ { sub(/Types:[^\n]*/, "Types: deb-src"); print; exit }' \
        "$deb_entry" | as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    as_root apt-get update -qq
}

qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_package_version%%+*}
qt_version=${qt_version%%-*}

qt_source_dir() {
    local cache=$1
    local source_dir=$cache/source/qt6-base-${qt_package_version%-*}
    if [ ! -f "$source_dir/.complete" ]; then
        has_deb_src || add_deb_src || return 1
        echo "getting Debian's source of qt6-base $qt_package_version" >&2
        mkdir -p "$cache/source"
        # Two builds may fetch at once: one unpacks, the other waits for it.
        (
            flock 9
            if [ ! -f "$source_dir/.complete" ]; then
                rm -rf "$source_dir"
                cd "$cache/source" && apt-get source -qq "qt6-base=$qt_package_version" >&2 &&
                    touch "$source_dir/.complete"
            fi
        ) 9>"$cache/source/.lock" || return 1
    fi
    echo "$source_dir"
}

# build_qt SOURCE QT-DIR JOBS CMAKE-OPTIONS...
#   Configures, builds and installs Qt from SOURCE into QT-DIR/install (logs in QT-DIR), then marks the install
#   complete with the time it took and drops the build tree. Prints the seconds taken.
build_qt() {
    local source_dir=$1 qt_dir=$2 jobs=$3
    shift 3
    local started finished step
    started=$(date +%s)
    cmake -S "$source_dir" -B "$qt_dir/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_dir/install" "$@" \
        >"$qt_dir/configure.log" 2>&1 || step=configure
    if [ -z "${step:-}" ]; then
        cmake --build "$qt_dir/build" --parallel "$jobs" >"$qt_dir/build.log" 2>&1 || step=build
    fi
    if [ -z "${step:-}" ]; then
        cmake --install "$qt_dir/build" >"$qt_dir/install.log" 2>&1 || step=install
    fi
    if [ -n "${step:-}" ]; then
        tail -40 "$qt_dir/$step.log" >&2
        return 1
    fi
    finished=$(date +%s)
    echo "$((finished - started)) s with $jobs jobs on $(nproc) cores" >"$qt_dir/install/build-time.txt"
    touch "$qt_dir/install/.complete"
    rm -rf "$qt_dir/build"
    echo "$((finished - started))"
}

# build_with_qt PRESET VARIABLE QT-INSTALL JOBS
#   Configures and builds this tree with the CMake preset PRESET and the Qt in QT-INSTALL, which the preset's
#   toolchain reads from the cache variable (and environment variable) VARIABLE. A build tree made with another
#   Qt is made afresh: the toolchain comes from the Qt.
build_with_qt() {
    local preset=$1 variable=$2 qt_install=$3 jobs=$4
    local fresh=()
    export "$variable=$qt_install"
    if [ -f "build/$preset/CMakeCache.txt" ] &&
        ! grep -qxF "$variable:PATH=$qt_install" "build/$preset/CMakeCache.txt"; then
        fresh=(--fresh)
    fi
    cmake --preset "$preset" "${fresh[@]}" "-D$variable=$qt_install"
    cmake --build --preset "$preset" --parallel "$jobs"
}
