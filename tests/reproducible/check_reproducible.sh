#!/usr/bin/env bash
# Builds the shipped files a second time, from a copy of the source tree in another folder, with a copy of the Qt
# in another folder, another number of jobs and the preset's settings, and compares them byte for byte with the
# build tree's own; then looks in every one for the folders either build was made in.
# Usage: check_reproducible.sh PRESET SOURCE-DIR BUILD-DIR QT-VARIABLE QT-INSTALL EPOCH TARGETS -- FILES...
#   FILES are relative to the build tree (a folder stands for every file in it).
set -euo pipefail

preset=$1 source_dir=$2 build_dir=$3 qt_variable=$4 qt_install=$5 epoch=$6
shift 6
targets=()
while [ "$1" != -- ]; do
    targets+=("$1")
    shift
done
shift
files=("$@")

work=$build_dir/reproducible
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
# Other names, and other lengths: a path that slips into a file shifts what follows it.
copy=$work/another-source-folder
copy_build=$work/b
qt_copy=$work/another-qt-cache/qt

echo "copying the source tree (as it is, with what is not committed yet) and the Qt"
mkdir -p "$copy"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$copy")
mkdir -p "$qt_copy"
qt_dir=$(dirname "$qt_install")
# The Qt's folder as its script leaves it (the install and what stands beside it), without its build logs.
(cd "$qt_dir" && find . -mindepth 1 -maxdepth 1 ! -name '*.log' -exec cp -a {} "$qt_copy/" \;)

echo "building ${targets[*]} in $copy_build with 3 jobs"
(
    cd "$copy"
    unset EMSDK
    export SOURCE_DATE_EPOCH=$epoch "$qt_variable=$qt_copy/install"
    cmake --preset "$preset" -B "$copy_build" -DBUILD_TESTING=OFF "-D$qt_variable=$qt_copy/install" >"$work/configure.log"
    cmake --build "$copy_build" --parallel 3 --target "${targets[@]}" >"$work/build.log"
) || {
    tail -30 "$work/configure.log" "$work/build.log" >&2
    exit 1
}

home=()
[ "${#HOME}" -gt 1 ] && home=("$HOME")
status=0
compared=0
for entry in "${files[@]}"; do
    if [ -d "$build_dir/$entry" ]; then
        mapfile -t found < <(cd "$build_dir" && find "$entry" -type f | sort)
        mapfile -t other < <(cd "$copy_build" && find "$entry" -type f | sort)
        if [ "${found[*]}" != "${other[*]}" ]; then
            echo "DIFFERENT: $entry holds other files: ${found[*]} / ${other[*]}"
            status=1
        fi
    else
        found=("$entry")
    fi
    for file in "${found[@]}"; do
        compared=$((compared + 1))
        if ! cmp -s "$build_dir/$file" "$copy_build/$file"; then
            echo "DIFFERENT: $file ($(cmp "$build_dir/$file" "$copy_build/$file" 2>&1 | head -1))"
            status=1
        fi
        for folder in "$source_dir" "$build_dir" "$qt_dir" "$copy" "$copy_build" "$qt_copy" "${home[@]}"; do
            for built in "$build_dir" "$copy_build"; do
                if grep -aqF "$folder" "$built/$file"; then
                    echo "NAMES A FOLDER: $built/$file holds $folder"
                    status=1
                fi
            done
        done
    done
done
[ "$compared" -gt 0 ] || {
    echo "nothing was compared"
    exit 1
}
[ "$status" -eq 0 ] && echo "$compared files the same to the byte, none naming a folder of either build"
exit "$status"
