#!/usr/bin/python3
"""Takes the picture of the main window for the documentation: starts the given Bidtally binary in a private X
server, clicks the splash screen away, picks "22 Hand", posts one game and saves the main window alone as a PNG.
Builds nothing.

    scripts/screenshot.py <path to bidtally> [output.png] [dark] [scale=N]
        (default output: docs/screenshot-main.png; "dark": under qt6ct's "darker" scheme with Liberation Sans 8,
         as a desktop with a dark theme shows it; "scale=2": at a screen scale of 2)

Needs what the system tests need: Xvfb, xdotool, xclip, x11-utils, imagemagick, dbus, at-spi2-core and Debian's
python3 with pyatspi (see scripts/packages.txt)."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
    raise SystemExit(f"usage: {sys.argv[0]} <path to the bidtally binary> [output.png] [dark] [scale=N]")
binary = os.path.abspath(sys.argv[1])
output = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshot-main.png"))
options = sys.argv[3:]
os.makedirs(os.path.dirname(output), exist_ok=True)
os.environ.update({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "en", "PYTHONDONTWRITEBYTECODE": "1"})
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "driver"))
from bidtally_driver import build, x11  # noqa: E402
from bidtally_driver.checks import log, wait_for  # noqa: E402

VERSION = "22 Hand"  # the selector's third entry
# The hands as the tree's golden file lists them (the binary may come from any build, or none).
HANDS = [hand.row for hand in build.hands(os.path.join(ROOT, "tests", "catalogue", "hand-lines.txt"))
         if hand.version == VERSION]


def take(s, args):
    for option in options:
        if option == "dark":
            config = os.path.join(s.env["XDG_CONFIG_HOME"], "qt6ct")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "qt6ct.conf"), "w") as conf:
                conf.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n"
                           "style=Fusion\n\n[Fonts]\ngeneral=\"Liberation Sans,8,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n")
            s.env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
        elif option.startswith("scale="):
            s.env["QT_SCALE_FACTOR"] = option.split("=", 1)[1]
        else:
            raise SystemExit(f"unknown option {option}")
    main = s.start_past_splash()
    frame = s.main_frame()
    panel = s.find(frame, {"panel"}, "Version and Hands List")
    scaled = "QT_SCALE_FACTOR" in s.env
    combo = s.find(panel, {"combo box"}, what="the version selector")
    if scaled:
        # On a scaled screen a click into an open drop-down list can miss: the keyboard picks as well.
        s.focus(main)
        s.key("Tab", "Down", "Down", "Down")  # from "Enter Score" to the version selector, then to its third entry
    else:
        s.pick_with_mouse(combo, VERSION)
    listbox = s.find(panel, {"list"}, "Hands of the chosen version")
    wait_for(lambda: s.rows(listbox) == HANDS, f"the hands of {VERSION!r} in the list", timeout=5)

    sheet = s.find(frame, {"panel"}, "Game Scoring Information")
    s.press(s.find(sheet, {"push button"}, "Enter Score"))
    s.find(sheet, {"push button"}, "Post Score")
    for team, score, bags in (("Vara", "250", "3"), ("Vorn", "-100", "1")):
        box = s.find(sheet, {"text", "entry"}, f"{team} team score")
        s.set_text(box, score)
        bag_list = s.bag_list(sheet, team, box)
        if scaled:
            # Back from the version selector: Shift+Tab twice to the right team's bags, four times to the left's.
            s.key(*["shift+Tab"] * (4 if team == "Vara" else 2), *["Down"] * (int(bags) + 1))
            wait_for(lambda: (bag_list.clear_cache(), bag_list.name)[1] == bags, f"{bags} bags", timeout=5)
            s.key(*["Tab"] * (4 if team == "Vara" else 2))
        else:
            s.pick_with_mouse(bag_list, bags)
    s.press(s.find(sheet, {"push button"}, "Post Score"))
    alert = s.window({"alert"}, "Check your Scores!")
    s.press(s.find(alert, {"push button"}, re.compile("&?No")))
    s.find(frame, {"label"}, "Score info is copied to the clipboard.")
    s.find(sheet, {"push button"}, "Enter Score")

    # No pointer over a control, so that no tooltip covers the picture.
    s.move_to(0, 0)
    wait_for(lambda: not [w for w in s.visible_windows() if s.window_type(w) == "TOOLTIP"],
                     "tooltips to close", timeout=5)
    s.run(["import", "-window", str(main), output], timeout=30)
    log(f"saved {output}")


sys.exit(x11.main(take, argv=[binary], name="screenshot"))
