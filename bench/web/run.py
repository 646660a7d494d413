#!/usr/bin/python3
"""The web page's figures against an empty Qt window (bench/floor/main.cpp, with the same flags, on Qt's own loader
page) as anyone would build it: with a Qt for WebAssembly of Qt's default features. Both served by the same static server on 127.0.0.1
(no cache) and opened in fresh profiles of Debian's headless Chromium, in turns, in one run:
  - what a first visit downloads, gzip-compressed as a server would send it: every file the browser asked for
    until the window was drawn and the page had settled (Bidtally's service worker included);
  - the time from navigation to the first window drawn: the splash for Bidtally, the empty window for the floor.
The floor is built by scripts/build-web.sh --floor-qt (in build/web-floor), the page with the lean Qt of
scripts/build-web.sh; the same empty window is built with the page's own lean Qt too (in the page's build tree), and
opened in the same turns, so that the time Bidtally itself adds shows apart from what the lean Qt saves.
Usage: bench/web/run.py [--runs N] [--floor floor-build-dir] [build-dir]   (build-dir defaults to build/web, the
floor's to build/web-floor; scripts/build-web.sh and scripts/build-web.sh --floor-qt first)."""

import argparse
import base64
import gzip
import io
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "driver"))

from PIL import Image  # noqa: E402

from bidtally_driver import browser as webpage  # noqa: E402

DOWNLOAD_GOAL = 1.05
DOWNLOAD_GOAL_MB = 4.0


def gzip_size(path):
    if not os.path.isfile(path):
        return 0  # not there (the floor's page names no icon, so the browser asks for /favicon.ico)
    with open(path, "rb") as data:
        return len(gzip.compress(data.read(), compresslevel=9))


def centre(browser):
    """A 40 x 40 pixel patch from the middle of the viewport, as drawn."""
    width, height = browser.driver.execute_script("return [innerWidth, innerHeight]")
    shot = browser.driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": width // 2 - 20, "y": height // 2 - 20, "width": 40, "height": 40,
                                  "scale": 1}})
    return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB").tobytes()


def first_visit(site, page, canvas):
    """Opens page in a fresh profile; returns (seconds to the first window drawn, gzip bytes downloaded)."""
    server = webpage.Server(site).start()
    browser = webpage.Browser(server, grant_clipboard=False)
    try:
        shown = f"return getComputedStyle(document.getElementById('{canvas}')).display !== 'none'"
        began = time.monotonic()
        browser.driver.get(server.url + page)
        # The canvas shown, then the first patch that stays as it is for a second: the window drawn.
        browser.wait_until(lambda: browser.driver.execute_script(shown), "the program's canvas", 120)
        samples = []
        while True:
            samples.append((time.monotonic(), centre(browser)))
            changed = [t for (t, patch), (_, before) in zip(samples[1:], samples) if patch != before]
            since = changed[-1] if changed else samples[0][0]
            if samples[-1][0] - since >= 1.0 and len(samples) > 2:
                break
            if samples[-1][0] - began > 120:
                raise AssertionError("the window was never drawn")
        drawn = since - began
        time.sleep(2)  # the service worker's own fetches after the start
        downloaded = sum(gzip_size(os.path.join(site, path.lstrip("/").split("?")[0] or "index.html"))
                         for path in server.requests)
        return drawn, downloaded, list(server.requests)
    finally:
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build", "web-floor"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.floor, "CMakeCache.txt")):
        sys.exit(f"no floor build in {args.floor}: scripts/build-web.sh --floor-qt makes it")
    env = {**os.environ, "NODE_PATH": "/usr/share/nodejs"}
    subprocess.run(["cmake", "--build", args.build, "--target", "bidtally_site"], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    for tree in (args.floor, args.build):
        subprocess.run(["cmake", "--build", tree, "--target", "bidtally_floor_site"], check=True, env=env,
                       stdout=subprocess.DEVNULL)
    programs = {"bidtally": (os.path.join(args.build, "site"), "", "screen"),
                "floor": (os.path.join(args.floor, "floor-site"), "bidtally_web_floor.html", "qtcanvas"),
                "lean floor": (os.path.join(args.build, "floor-site"), "bidtally_web_floor.html", "qtcanvas")}
    times = {name: [] for name in programs}
    sizes, asked = {}, {}
    for _ in range(args.runs):
        for name, (site, page, canvas) in programs.items():
            drawn, downloaded, requests = first_visit(site, page, canvas)
            times[name].append(drawn)
            sizes[name], asked[name] = downloaded, requests
    for name in ("bidtally", "floor"):
        print(f"{name}: first visit {sizes[name] / 1e6:.3f} MB gzip ({' '.join(sorted(set(asked[name])))})")
    ratio = sizes["bidtally"] / sizes["floor"]
    verdict = "met" if ratio <= DOWNLOAD_GOAL else "MISSED"
    print(f"download: {ratio:.3f} x the floor (goal <= {DOWNLOAD_GOAL} x): {verdict}")
    verdict = "met" if sizes["bidtally"] / 1e6 <= DOWNLOAD_GOAL_MB else "MISSED"
    print(f"download: {sizes['bidtally'] / 1e6:.3f} MB (goal <= {DOWNLOAD_GOAL_MB} MB): {verdict}")
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"navigation to first window drawn, median of {args.runs}: Bidtally (splash) {medians['bidtally']:.2f} s, "
          f"floor {medians['floor']:.2f} s, {medians['bidtally'] / medians['floor']:.2f} x "
          f"(all: {', '.join(f'{t:.2f}' for t in times['bidtally'])} / {', '.join(f'{t:.2f}' for t in times['floor'])})")
    print(f"  against the empty window with the page's own Qt: {medians['lean floor']:.2f} s, "
          f"{medians['bidtally'] / medians['lean floor']:.2f} x "
          f"(all: {', '.join(f'{t:.2f}' for t in times['lean floor'])})")

if __name__ == "__main__":
    main()
