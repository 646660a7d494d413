# shellcheck shell=bash disable=SC2034  # the variables are for the tests that source this file
# Sourced by the installed-package tests of debian/tests/control: what they take from the installed package
# itself, and how they report.
set -eu

# A desktop session's search path on Debian; a test's (and root's) has no /usr/games.
session_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

# The version without epoch and Debian revision, as the program names itself.
version=$(dpkg-query -W -f='${Version}' bidtally)
upstream=${version#*:}
upstream=${upstream%-*}

# The application id names the desktop entry and the metainfo: the package's one desktop entry tells it.
app_id=$(dpkg-query -L bidtally | sed -n 's|^/usr/share/applications/\([^/]*\)\.desktop$|\1|p')
if [ "$(printf '%s\n' "$app_id" | grep -c .)" -ne 1 ]; then
    echo "the package has not exactly one desktop entry in /usr/share/applications: '$app_id'"
    exit 1
fi
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml

failed=0
# check WHAT COMMAND...: runs a check and says how it went; the test fails at the end if one failed.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}
finish() {
    [ "$failed" -eq 0 ] || { echo "$failed failed"; exit 1; }
}
