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

# What every Qt built here starts its options with: a static Release Qt without Qt's own tests, examples and
# benchmarks, whose tools (moc, rcc, uic) are the host's (Debian's Qt in /usr).
# shellcheck disable=SC2034  # for the scripts that source this file
qt_common_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# What Bidtally and its tests use of Qt, for the Qts built here: every feature of Qt's own configure that they do
# not need is switched off (-DFEATURE_<name>=OFF; `./configure -list-features` in Qt's source names them all, and
# the qt_feature() lines of its configure.cmake files say what each needs), so that the programs carry none of it
# and Qt builds in less time. A feature that Bidtally comes to need is brought back by deleting its line here (or
# in the script's own list): the cache key covers the list, so the next run builds that Qt afresh.
# Kept: the Fusion and Windows styles (the page's style, the tool tips' and the contrast test's), labels, line
# edits, the plain text edits of the running lists and their context menus, drag and drop, combo boxes, list
# widgets, group boxes, message boxes, the main window, its menu bar and status bar (with its size grip), tool
# tips, status tips, shortcuts, accessibility, the clipboard, animations and effects, rich text in labels,
# translations, the command line parser, regular expressions, PNG (built in) and GIF (the logo); and what Qt
# itself cannot build without: tool bars, button groups, the file system model (in Qt's precompiled headers)
# and the CBOR reader (plug-ins' metadata). Windows' own style needs more (scripts/build-windows.sh); the page
# goes without those too (scripts/build-web.sh).
# shellcheck disable=SC2034  # for the scripts that source this file
qt_lean_options=(
    # Widgets nobody shows: item views but the list, text browsing, dialogs but message boxes, and more.
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_completer=OFF
    -DFEATURE_fscompleter=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_formlayout=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_graphicseffect=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    # Gui: no documents written or read but the plain and rich text of labels, no PDF, no movies or pictures, no
    # tray icon, no image formats but PNG, GIF (the logo) and the ones Qt's own styles and cursors draw with.
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_picture=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_desktopservices=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_imageformat_ppm=OFF
    # Core: no models but the combo box's and the list's, no XML, no CBOR writer (plug-ins need the reader),
    # no calendars but the Gregorian, no time zones, file watching or shared memory.
    -DFEATURE_proxymodel=OFF
    -DFEATURE_sortfilterproxymodel=OFF
    -DFEATURE_identityproxymodel=OFF
    -DFEATURE_transposeproxymodel=OFF
    -DFEATURE_concatenatetablesproxymodel=OFF
    -DFEATURE_stringlistmodel=OFF
    -DFEATURE_xmlstream=OFF
    -DFEATURE_xmlstreamreader=OFF
    -DFEATURE_xmlstreamwriter=OFF
    -DFEATURE_cborstreamwriter=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_hijricalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_timezone=OFF
    -DFEATURE_datetimeparser=OFF
    -DFEATURE_filesystemwatcher=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_sha3_fast=OFF
    # No install folder compiled in (qt_prfxpath): a static Qt finds its files beside the program, if any.
    -DFEATURE_relocatable=ON
    # Modules.
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_system_zlib=OFF
)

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
    # The source and build folders are compiled in under neutral names (for the file names of assertions and
    # warnings), so that what is built with this Qt is the same whichever cache folder holds it.
    local prefix_maps="-ffile-prefix-map=$source_dir=qt6-base -ffile-prefix-map=$qt_dir=qt"
    cmake -S "$source_dir" -B "$qt_dir/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_dir/install" \
        -DCMAKE_C_FLAGS="$prefix_maps" -DCMAKE_CXX_FLAGS="$prefix_maps" "$@" \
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
