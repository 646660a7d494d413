#!/usr/bin/env bash
# Builds Bidtally as a web page (WebAssembly) on Debian 12, from Debian's packages only:
#   1. installs what it needs (scripts/packages-web.txt), with a deb-src entry for Qt's source;
#   2. builds a static Qt (Core, Gui, Widgets and the wasm platform) of the host's Qt version for WebAssembly
#      from Debian's qt6-base source with Debian's emscripten, once: later runs reuse it from
#      ${XDG_CACHE_HOME:-~/.cache}/bidtally/, keyed by the version, the options and the toolchain;
#   3. builds Bidtally with the `web` CMake preset and gathers the page in build/web/site/, a folder of static
#      files that any web server can serve.
# Options: --qt-only (stop after step 2). BIDTALLY_JOBS sets the parallel jobs (8 by default).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

stop_after=site
for argument in "$@"; do
    case $argument in
        --qt-only) stop_after=qt ;;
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

# 2. The static Qt for WebAssembly: no threads, and only what Bidtally uses. The wasm platform plugin draws
#    with OpenGL (kept); modal dialogs answer only with asyncify (QT_EMSCRIPTEN_ASYNCIFY).
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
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
key=$( {
    echo "$qt_package_version"
    printf '%s\n' "${qt_options[@]}"
    emcc --version | head -1
    cat "$emscripten_toolchain"
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/bidtally
qt_dir=$cache/qt-$qt_version-wasm-$key
qt_install=$qt_dir/install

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

if [ -f "$qt_install/.complete" ]; then
    say "Qt $qt_version for WebAssembly: $qt_install (cached)"
else
    source_dir=$(qt_source_dir "$cache")
    say "building Qt $qt_version for WebAssembly with $jobs jobs (in $qt_dir)"
    rm -rf "$qt_dir"
    mkdir -p "$qt_dir"
    make_emsdk "$qt_dir/emsdk"
    make_egl "$qt_dir/egl"
    export EMSDK=$qt_dir/emsdk
    seconds=$(build_qt "$source_dir" "$qt_dir" "$jobs" -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
        -DEGL_LIBRARY="$qt_dir/egl/libEGL.a" "${qt_options[@]}")
    say "Qt for WebAssembly built in $seconds s"
fi
[ "$stop_after" = qt ] && exit 0

# 3. Bidtally, from this tree, and the page around it.
export EMSDK=$qt_dir/emsdk
build_with_qt web BIDTALLY_WEB_QT "$qt_install" "$jobs"
say "made $root/build/web/site/ (serve it with any static web server)"
