#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh) and tests it in Debian's Chromium, headless and driven by WebDriver,
# from a static server on 127.0.0.1 that forbids the browser's cache (tests/web/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build-web.sh
# Debian's python, with Debian's selenium and PIL.
BIDTALLY_WEB_SITE=$PWD/build/web/site /usr/bin/python3 tests/web/test_page.py
