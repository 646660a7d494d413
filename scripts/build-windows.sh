#!/usr/bin/env bash
# Builds Bidtally for 64-bit Windows on Debian 12, from Debian's packages only:
#   1. installs what it needs (scripts/packages-windows.txt), with a deb-src entry for Qt's source;
#   2. builds a static Qt (Core, Gui, Widgets, Test) of the host's Qt version from Debian's qt6-base source, once:
#      later runs reuse it from ${XDG_CACHE_HOME:-~/.cache}/bidtally/, keyed by the version and the options;
#   3. builds Bidtally with the `windows` CMake preset (build/windows/bin/bidtally.exe);
#   4. makes the installer and the portable zip (build/windows/Bidtally-<version>-setup.exe and -windows.zip).
# Options: --qt-only (stop after step 2), --no-package (stop after step 3). BIDTALLY_JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

stop_after=package
for argument in "$@"; do
    case $argument in
        --qt-only) stop_after=qt ;;
        --no-package) stop_after=program ;;
        *)
            echo "build-windows: unknown option $argument" >&2
            exit 2
            ;;
    esac
done
jobs=${BIDTALLY_JOBS:-$(nproc)}

say() { echo "build-windows: $*"; }

# 1. Packages, and Qt's source from Debian's source packages.
scripts/bootstrap.sh scripts/packages-windows.txt
source scripts/qt-source.sh

# 2. The static Qt. Only what Bidtally and its tests use (qt_lean_options in scripts/qt-source.sh, and below).
#    Debian's source has no wintab.h (tablet events off); the Windows platform plugin of 6.4 needs OpenGL
#    (kept, loaded at run time); the DirectWrite 3 font database does not link statically (off); the
#    Direct2D platform plugin is not used. Windows' own style (the windowsvista plug-in) does not build
#    without radio buttons, spin boxes, the input dialog, stacked widgets, tab bars and widgets, tree and table
#    views (kept). The tests need Test and the offscreen platform plugin, and neither QProcess nor the item
#    model tester. Optimised for size (-Os): a third smaller program, and a seventh less compiling.
qt_options=(
    "${qt_common_options[@]}"
    "${qt_lean_options[@]}"
    -DFEATURE_vulkan=OFF
    -DFEATURE_opengl_dynamic=ON
    -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_mimetype=OFF
    -DFEATURE_process=OFF
    -DFEATURE_itemmodeltester=OFF
    -DFEATURE_optimize_size=ON
)
key=$( {
    echo "$qt_package_version"
    printf '%s\n' "${qt_options[@]}"
    cat cmake/mingw-w64.cmake
    x86_64-w64-mingw32-g++-posix --version | head -1
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/bidtally
qt_dir=$cache/qt-$qt_version-mingw-w64-$key
qt_install=$qt_dir/install

if [ -f "$qt_install/.complete" ]; then
    say "static Qt $qt_version for Windows: $qt_install (cached)"
else
    source_dir=$(qt_source_dir "$cache")
    say "building static Qt $qt_version for Windows with $jobs jobs (in $qt_dir)"
    rm -rf "$qt_dir"
    mkdir -p "$qt_dir"
    # Qt's toolchain file loads this copy again when Bidtally is configured: the cache stands on its own.
    cp cmake/mingw-w64.cmake "$qt_dir/mingw-w64.cmake"
    seconds=$(build_qt "$source_dir" "$qt_dir" "$jobs" -DCMAKE_TOOLCHAIN_FILE="$qt_dir/mingw-w64.cmake" \
        "${qt_options[@]}")
    say "static Qt built in $seconds s"
fi
[ "$stop_after" = qt ] && exit 0

# 3. Bidtally, from this tree.
build_with_qt windows BIDTALLY_WINDOWS_QT "$qt_install" "$jobs"
say "built $root/build/windows/bin/bidtally.exe"
[ "$stop_after" = program ] && exit 0

# 4. The installer and the portable zip.
cmake --build --preset windows --target windows_packages
say "made $(cd build/windows && ls Bidtally-*-setup.exe Bidtally-*-windows.zip | tr '\n' ' ')"
