#!/usr/bin/python3
"""The web page's figures against an empty Qt window (bench/floor/main.cpp, with the same flags, on Qt's own loader
page) as anyone would build it: with a Qt for WebAssembly of Qt's default features. Both served by the same static server on 127.0.0.1
(no cache) and opened in fresh profiles of Debian's headless Chromium, in turns, in one run:
  - what a first visit downloads, gzip-compressed as a server would send it: every file the browser asked for
    until the window was drawn and the page had settled (Bidtally's service worker included);
  - the time from navigation to the first window drawn: the splash for Bidtally, the empty window for the floor. The
    browser traces the visit with a screenshot of every frame it draws, stamped with the frame's own time on the
    clock of the page's timeline; the time is that of the first frame that shows the picture the page shows at the
    end (the window, still for a second and more), from the navigation's start (performance.timeOrigin).
The floor is built by scripts/build-web.sh --floor-qt (in build/web-floor), the page with the lean Qt of
scripts/build-web.sh; the same empty window is built with the page's own lean Qt too (in the page's build tree), and
opened in the same turns, so that the time Bidtally itself adds shows apart from what the lean Qt saves.
Usage: bench/web/run.py [--runs N] [--floor floor-build-dir] [--frames DIR] [build-dir]   (build-dir defaults to
build/web, the floor's to build/web-floor; scripts/build-web.sh and scripts/build-web.sh --floor-qt first). --frames
keeps the frames the times were read from (each program's first frame of its window, and the frame before it)."""

import argparse
import base64
import gzip
import io
import json
import os
import statistics
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "driver"))

import websocket  # noqa: E402
from PIL import Image  # noqa: E402

from bidtally_driver import browser as webpage  # noqa: E402

DOWNLOAD_GOAL = 1.05
DOWNLOAD_GOAL_MB = 4.0


def gzip_size(path):
    if not os.path.isfile(path):
        return 0  # not there (the floor's page names no icon, so the browser asks for /favicon.ico)
    with open(path, "rb") as data:
        return len(gzip.compress(data.read(), compresslevel=9))


class DevTools:
    """A connection of the bench's own to the page's DevTools target: chromedriver's commands give no events, and a
    trace comes as events and a stream."""

    def __init__(self, browser):
        self._socket = browser.open_devtools(120)
        self._sent = 0
        self._answers = {}
        self._events = []
        self._arrived = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.recv())
            except (websocket.WebSocketException, OSError, ValueError):
                return
            with self._arrived:
                if "id" in message:
                    self._answers[message["id"]] = message
                else:
                    self._events.append(message)
                self._arrived.notify_all()

    def send(self, method, parameters=None):
        with self._arrived:
            self._sent += 1
            number = self._sent
        self._socket.send(json.dumps({"id": number, "method": method, "params": parameters or {}}))
        with self._arrived:
            if not self._arrived.wait_for(lambda: number in self._answers, 120):
                raise AssertionError(f"no answer from Chromium to {method}")
            answer = self._answers.pop(number)
        if "error" in answer:
            raise AssertionError(f"Chromium refused {method}: {answer['error']}")
        return answer.get("result", {})

    def event(self, method, timeout=120):
        with self._arrived:
            found = lambda: next((event for event in self._events if event.get("method") == method), None)
            if not self._arrived.wait_for(found, timeout):
                raise AssertionError(f"Chromium never sent {method}")
            return found()

    def start_trace(self, categories):
        self.send("Tracing.start", {"traceConfig": {"includedCategories": categories, "excludedCategories": ["*"]},
                                    "transferMode": "ReturnAsStream"})

    def end_trace(self):
        """The trace's events, once it has ended."""
        self.send("Tracing.end")
        stream = self.event("Tracing.tracingComplete")["params"]["stream"]
        chunks = []
        while True:
            chunk = self.send("IO.read", {"handle": stream, "size": 1 << 22})
            data = chunk["data"]
            chunks.append(base64.b64decode(data) if chunk.get("base64Encoded") else data.encode())
            if chunk.get("eof"):
                break
        self.send("IO.close", {"handle": stream})
        trace = json.loads(b"".join(chunks))
        return trace["traceEvents"] if isinstance(trace, dict) else trace

    def close(self):
        self._socket.close()


# The browser's screenshots of the frames it draws (each stamped with the frame's own time, on the trace's clock),
# and the marks of the page's timeline (performance.mark()), on the same clock.
TRACED = ["disabled-by-default-devtools.screenshot", "blink.user_timing"]
SETTLED = "bench: settled"


def first_window(events, settled):
    """From a trace of a visit: (seconds from the navigation to the page's first frame that shows what it shows at
    the end, that frame, the frame before it). settled is the time of the SETTLED mark on the page's timeline (in
    ms from its navigation), once the picture has stayed as it is for a second. The mark's time on the trace's
    clock less its time on the page's gives the navigation's on the trace's (the two agree to 0.1 ms where the
    trace has its own navigationStart mark, which some traces lack)."""
    ended = next(event["ts"] for event in events if event["name"] == SETTLED)
    began = ended - settled * 1000
    frames = sorted((event["ts"], base64.b64decode(event["args"]["snapshot"])) for event in events
                    if event["name"] == "Screenshot" and began <= event["ts"] <= ended)
    if not frames:
        raise AssertionError("no frame drawn after the navigation")
    pictures = [Image.open(io.BytesIO(data)).convert("RGB").tobytes() for _, data in frames]
    first = len(frames) - 1
    while first > 0 and pictures[first - 1] == pictures[-1]:
        first -= 1
    if first == 0:
        raise AssertionError("the page's first frame is its last: nothing was drawn after the page itself")
    if ended - frames[first][0] < 1e6:
        raise AssertionError("the window was not drawn still for a second")
    return (frames[first][0] - began) / 1e6, frames[first][1], frames[first - 1][1]


def first_visit(site, page, canvas, settle=2.5):
    """Opens page in a fresh profile; returns (seconds to the first window drawn, gzip bytes downloaded, the paths
    asked for, the frame that first showed the window, the frame before it)."""
    server = webpage.Server(site).start()
    browser = webpage.Browser(server, grant_clipboard=False)
    devtools = None
    try:
        devtools = DevTools(browser)
        devtools.start_trace(TRACED)
        shown = f"return getComputedStyle(document.getElementById('{canvas}')).display !== 'none'"
        browser.driver.get(server.url + page)
        # The canvas shown; then the window drawn on it, well before anything else happens (the splash stays for
        # five seconds): the trace ends settle seconds later, and the picture then is the window's.
        browser.wait_until(lambda: browser.driver.execute_script(shown), "the program's canvas", 120)
        time.sleep(settle)
        settled = browser.driver.execute_script(f"return performance.mark('{SETTLED}').startTime")
        drawn, frame, before = first_window(devtools.end_trace(), settled)
        time.sleep(2)  # the service worker's own fetches after the start
        downloaded = sum(gzip_size(os.path.join(site, path.lstrip("/").split("?")[0] or "index.html"))
                         for path in server.requests)
        return drawn, downloaded, list(server.requests), frame, before
    finally:
        if devtools:
            devtools.close()
        browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--floor", default=os.path.join(ROOT, "build", "web-floor"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", metavar="DIR",
                        help="keep each program's first frame of its window, and the frame before, of the last run")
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
            drawn, downloaded, requests, frame, before = first_visit(site, page, canvas)
            times[name].append(drawn)
            sizes[name], asked[name] = downloaded, requests
            if args.frames:
                os.makedirs(args.frames, exist_ok=True)
                for kept, data in (("", frame), (" before", before)):
                    with open(os.path.join(args.frames, f"{name}{kept}.jpg"), "wb") as picture:
                        picture.write(data)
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
