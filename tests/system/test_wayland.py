"""Bidtally on Wayland, as Debian's desktops start it: a real compositor with no screen (weston's headless
back-end), the splash and then the main window shown (seen in the compositor's own screenshots), and File, Exit
pressed as a screen reader presses it (AT-SPI works the same on Wayland), which ends the program.

Where the splash goes is the compositor's choice on Wayland: a client cannot place its windows, so the splash is
not checked for being centred here. The session's X server stays unused but for the buses' sake: the program is
told to take Wayland, and is given no display."""

import glob
import os
import subprocess
import tempfile

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, wait_for

SOCKET = "bidtally-wayland"
SPLASH_GREY = (192, 192, 192)
LEFT_TEAM = (0, 192, 192)
RIGHT_TEAM = (255, 128, 0)
COLOURS = (("splash", SPLASH_GREY), ("left team", LEFT_TEAM), ("right team", RIGHT_TEAM))
SPLASH_AREA = 400 * 150  # pixels of the splash's grey face at the least
TEAM_AREA = 60 * 15  # pixels of each team's colour on the main window at the least


def count(png, colour):
    """How many pixels of the picture have this colour, give or take a few steps: the compositor may blend a
    window a little with what is behind it (an animation, an opacity of its own)."""
    rgb = "rgb({},{},{})".format(*colour)
    result = subprocess.run(["convert", png, "-fuzz", "3%", "-fill", "black", "+opaque", rgb, "-fill", "white",
                             "-opaque", rgb, "-format", "%[fx:round(mean*w*h)]", "info:"],
                            capture_output=True, text=True, timeout=30)
    check(result.returncode == 0, f"convert could not count {rgb}: {result.stderr.strip()}")
    return int(float(result.stdout.strip()))


class WaylandTest(X11Case):
    def start_weston(self):
        """weston with its headless back-end on the session's runtime folder; returns the environment of a Wayland
        client of it."""
        s = self.s
        s.spawn("weston", ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={SOCKET}", "--debug",
                           "--idle-time=0", "--width=1280", "--height=1024"])
        runtime = s.env["XDG_RUNTIME_DIR"]
        wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET)), "weston's socket", timeout=10)
        wayland = dict(s.env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland")
        wayland.pop("DISPLAY", None)
        return wayland

    def screenshot(self, env, label):
        """A screenshot taken by the compositor, as counts of the colours looked for."""
        folder = tempfile.mkdtemp(prefix=f"shot-{label}-", dir=self.s.folder)
        result = subprocess.run(["weston-screenshooter"], env=env, cwd=folder, capture_output=True, text=True,
                                timeout=20)
        check(result.returncode == 0, f"weston-screenshooter failed: {result.stderr.strip()}")
        shots = glob.glob(os.path.join(folder, "*.png"))
        check(len(shots) == 1, f"weston-screenshooter wrote {shots}")
        return {name: count(shots[0], colour) for name, colour in COLOURS}

    def test_splash_then_main_window(self):
        s = self.s
        wayland = self.start_weston()
        # Under the sanitizers: Qt's Wayland plugin initialises Mesa's EGL, whose software driver leaks a block the
        # suppressions forgive by Mesa's EGL library (tests/sanitizers/lsan.supp). That library shows in the block's
        # stack only when stacks are unwound in full: the driver has no frame pointers for the fast unwinder.
        if "ASAN_OPTIONS" in wayland:
            wayland["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        s.env = wayland
        s.start_program()

        # The splash alone: its grey face, no team colours yet.
        splash = s.splash_accessible()
        s.find(splash, {"label"}, "Click anywhere on here to begin!", what="the splash's invitation")
        shot = wait_for(lambda: (lambda c: c if c["splash"] > SPLASH_AREA else None)(self.screenshot(wayland, "a")),
                        "the splash screen on the compositor's screen", timeout=12)
        check(shot["left team"] == 0 and shot["right team"] == 0, f"the main window shows beside the splash: {shot}")

        # After its wait, the main window, with both team colours; the splash is gone.
        frame = wait_for(s.main_frame, "the main window on the AT-SPI desktop", timeout=15)

        def main_window_alone(counts):
            return (counts["left team"] > TEAM_AREA and counts["right team"] > TEAM_AREA
                    and counts["splash"] < SPLASH_AREA)
        wait_for(lambda: (lambda c: c if main_window_alone(c) else None)(self.screenshot(wayland, "b")),
                 "the main window alone on the compositor's screen (both team colours, no splash)", timeout=10)

        s.press(s.find(frame, {"menu item"}, "Exit", showing_only=False, what="the menu item Exit"), opens_modal=True)
        check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")
