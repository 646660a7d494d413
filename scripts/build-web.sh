#!/usr/bin/env bash
# Builds Bidtally as a web page (WebAssembly) on Debian 12, from Debian's packages only:
#   1. installs what it needs (scripts/packages-web.txt), with a deb-src entry for Qt's source;
#   2. builds a static Qt (Core, Gui, Widgets and the wasm platform) of the host's Qt version for WebAssembly
#      from Debian's qt6-base source with Debian's emscripten, once: later runs reuse it from
#      ${XDG_CACHE_HOME:-~/.cache}/bidtally/, keyed by the version, the options and the toolchain;
#   3. builds Bidtally with the `web` CMake preset and gathers the page in build/web/site/, a folder of static
#      files that any web server can serve.
# Options: --qt-only (stop after step 2); --floor-qt (instead of steps 2 and 3: the empty Qt window of
# bench/web/run.py's figures, built with a Qt of Qt's default features, in build/web-floor/floor-site).
# BIDTALLY_JOBS sets the parallel jobs (8 by default).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

stop_after=site
for argument in "$@"; do
    case $argument in
        --qt-only) stop_after=qt ;;
        --floor-qt) stop_after=floor ;;
        *)
            echo "build-web: unknown option $argument" >&2
            exit 2
            ;;
    esac
done
jobs=${BIDTALLY_JOBS:-8}

say() { echo "build-web: $*"; }

# 1. Packages, and Qt's source from Debian's source packages.
scripts/bootstrap.sh scripts/packages-web.txt
source scripts/qt-source.sh

emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcc's JavaScript optimiser finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs

# 2. The static Qt for WebAssembly: no threads, and only what Bidtally uses (qt_lean_options in
#    scripts/qt-source.sh, and below). The wasm platform plugin draws with OpenGL (kept). No asyncify: the
#    program's dialogs and message boxes do not wait in a nested event loop in the browser, they go on when
#    answered. QMimeDatabase stays for the platform's drag and drop, without the database of MIME types.
qt_options=(
    "${qt_common_options[@]}"
    -DFEATURE_thread=OFF
    "${qt_lean_options[@]}"
    # What the Windows style needs and the page does not.
    -DFEATURE_radiobutton=OFF
    -DFEATURE_spinbox=OFF
    -DFEATURE_inputdialog=OFF
    -DFEATURE_stackedwidget=OFF
    -DFEATURE_tabbar=OFF
    -DFEATURE_tabwidget=OFF
    -DFEATURE_treeview=OFF
    -DFEATURE_tableview=OFF
    # Painting in 16 bits or floating point a colour: the page draws 8 bits a colour, and its PNGs have no more.
    -DFEATURE_raster_64bit=OFF
    -DFEATURE_raster_fp=OFF
    -DFEATURE_mimetype_database=OFF
    -DFEATURE_testlib=OFF
)
# The Qt of Qt's own defaults (the options of before the lean list, asyncify as Qt's documentation has it), for
# the floor of the page's figures (bench/web/run.py): an empty Qt window as anyone would build it. Only
# --floor-qt builds it.
default_qt_options=(
    "${qt_common_options[@]}"
    -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    -DFEATURE_thread=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_system_zlib=OFF
)
# Qt's CMake files look for an emsdk when a tree is configured again, and when a program is configured with
# this Qt: a folder laid out as one, pointing at Debian's emscripten, stands in for it.
make_emsdk() {
    local emsdk=$1
    mkdir -p "$emsdk/em/cmake/Modules/Platform"
    echo "EMSCRIPTEN_ROOT = 'em'" >"$emsdk/.emscripten"
    ln -sfn /usr/bin/emcc "$emsdk/em/emcc"
    ln -sfn "$emscripten_toolchain" "$emsdk/em/cmake/Modules/Platform/Emscripten.cmake"
}

# Emscripten implements EGL in JavaScript, so there is no library for CMake to find: an empty archive
# stands in for it.
make_egl() {
    local folder=$1
    mkdir -p "$folder"
    : >"$folder/empty.c"
    emcc -c "$folder/empty.c" -o "$folder/empty.o"
    emar rcs "$folder/libEGL.a" "$folder/empty.o"
    rm "$folder/empty.c" "$folder/empty.o"
}

# wasm_qt_dir OPTIONS...: the cache folder of the Qt built with these options, keyed by them and the toolchain.
wasm_qt_dir() {
    local key
    key=$( {
        echo "$qt_package_version"
        printf '%s\n' "$@"
        emcc --version | head -1
        cat "$emscripten_toolchain"
    } | sha256sum | cut -c1-12)
    echo "$cache/qt-$qt_version-wasm-$key"
}

# wasm_qt QT-DIR OPTIONS...: builds the Qt with these options into QT-DIR, unless it is there already.
wasm_qt() {
    local qt_dir=$1 source_dir seconds
    shift
    if [ -f "$qt_dir/install/.complete" ]; then
        say "Qt $qt_version for WebAssembly: $qt_dir/install (cached)"
        return
    fi
    source_dir=$(qt_source_dir "$cache")
    say "building Qt $qt_version for WebAssembly with $jobs jobs (in $qt_dir)"
    rm -rf "$qt_dir"
    mkdir -p "$qt_dir"
    make_emsdk "$qt_dir/emsdk"
    make_egl "$qt_dir/egl"
    export EMSDK=$qt_dir/emsdk
    seconds=$(build_qt "$source_dir" "$qt_dir" "$jobs" \
        -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" -DEGL_LIBRARY="$qt_dir/egl/libEGL.a" "$@")
    say "Qt for WebAssembly built in $seconds s"
}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/bidtally

if [ "$stop_after" = floor ]; then
    # The floor of the page's figures: the empty window, with Qt's defaults, in build/web-floor/floor-site.
    qt_dir=$(wasm_qt_dir "${default_qt_options[@]}")
    wasm_qt "$qt_dir" "${default_qt_options[@]}"
    export EMSDK=$qt_dir/emsdk BIDTALLY_WEB_QT=$qt_dir/install
    cmake --preset web -B build/web-floor -DBUILD_TESTING=OFF -DBIDTALLY_WEB_QT="$qt_dir/install"
    cmake --build build/web-floor --target bidtally_floor_site --parallel "$jobs"
    say "made $root/build/web-floor/floor-site/ (the empty window with Qt's default features)"
    exit 0
fi

qt_dir=$(wasm_qt_dir "${qt_options[@]}")
wasm_qt "$qt_dir" "${qt_options[@]}"
[ "$stop_after" = qt ] && exit 0

# 3. Bidtally, from this tree, and the page around it.
export EMSDK=$qt_dir/emsdk
build_with_qt web BIDTALLY_WEB_QT "$qt_dir/install" "$jobs"
say "made $root/build/web/site/ (serve it with any static web server)"
