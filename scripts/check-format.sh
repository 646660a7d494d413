#!/usr/bin/env bash
# Checks that the C++ sources keep the committed clang-format style (.clang-format), or with --fix formats them.
# The style is that of clang-format 14: where it is missing (or only another version is there, which would set
# some constructs differently), the check is skipped with a message.
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fix=no
case "${1:-}" in
    "") ;;
    --fix) fix=yes ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

tool=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 &&
        [ "$("$candidate" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')" = 14 ]; then
        tool=$candidate
        break
    fi
done
if [ -z "$tool" ]; then
    echo "format: skipped, clang-format 14 is not installed (Debian package clang-format)"
    exit 0
fi

mapfile -t sources < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [ "$fix" = yes ]; then
    "$tool" -i "${sources[@]}"
    echo "format: formatted ${#sources[@]} files"
    exit 0
fi
if ! "$tool" --dry-run --Werror "${sources[@]}"; then
    echo "format: the files above need formatting: scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "format: ${#sources[@]} files keep the style"
