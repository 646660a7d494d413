# Sourced by the build scripts that build a Qt of their own from Debian's qt6-base source.
# Sets qt_package_version (Debian's, e.g. 6.4.2+dfsg-10) and qt_version (6.4.2), and defines
#   as_root COMMAND...     runs a command as root (sudo where not root);
#   qt_source_dir CACHE    makes sure Debian's source of qt6-base is unpacked under CACHE/source (adding a
#                          deb-src entry to apt's sources where there is none) and prints its folder.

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
