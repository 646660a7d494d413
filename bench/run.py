#!/usr/bin/env python3
"""Runs every Bidtally benchmark of one build and prints the figures against their goals.

Usage: bench/run.sh <build-dir> [--runs N] [--only startup,flash,posting,handcopy,wine] [--windows DIR]
                    [--wine-dpi 96|120|144|192] [--json FILE]

Start-up and idle figures come from bidtally_startwatch on a private Xvfb: Bidtally and the floor (an empty
Qt Widgets window of the same build) are started in turns, so that both see the same machine at the same time.
The other figures come from benchmark programs of the same build; the Google Benchmark ones report the cost of
one operation.

--only wine (not run unless named) times the Windows build (--windows, build/windows by default) under Wine
with the same watcher: bidtally.exe and the floor built for Windows with the same static Qt, started in turns
in the Wine prefix and virtual desktop that the Windows tests use (the test driver's, with Wine's bitmap MS Sans
Serif in it, at 96 dpi unless --wine-dpi says otherwise), from the launch to the first window drawn.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_START_RATIO = 1.25  # Bidtally's exec -> first map at most this many times the empty floor's
GOAL_TEXT_START_RATIO = 1.0  # and no later than a window with a menu bar and a label (what any text costs)
GOAL_RSS_EXTRA_MB = 5.0  # Bidtally's idle memory at most this much above the floor's
GOAL_WAIT_CPU_SHARE = 0.02  # CPU time over wall time while waiting
GOAL_POSTING_RATIO = 2.0  # posting game 30,000 at most this many times posting game 10
# Under Wine, Bidtally's launch -> splash drawn against the floor's no slower than it was: 386 ms against 176 ms.
WINE_BEFORE_MS = (386, 176)
GOAL_WINE_RATIO = round(WINE_BEFORE_MS[0] / WINE_BEFORE_MS[1], 2)
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

rows = []  # (section, figure, value text, goal text, verdict) for the summary
results = {}  # everything measured, for --json


def note(text):
    print(text, flush=True)


def verdict(ok):
    return "met" if ok else "MISSED"


def add_row(section, figure, value, goal="", ok=None):
    rows.append((section, figure, value, goal, "" if ok is None else verdict(ok)))


class Display:
    """A private Xvfb, with a scratch home so that runs write nothing into the user's."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="bidtally-bench-")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        env = dict(os.environ)
        runtime = os.path.join(self.scratch, "runtime")
        for sub in ("home", "runtime", "config", "cache"):
            os.makedirs(os.path.join(self.scratch, sub), mode=0o700)
        env.update({
            "DISPLAY": self.name, "QT_QPA_PLATFORM": "xcb", "HOME": os.path.join(self.scratch, "home"),
            "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(self.scratch, "config"),
            "XDG_CACHE_HOME": os.path.join(self.scratch, "cache"), "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "en", "QT_ACCESSIBILITY": "0",
        })
        env.pop("WAYLAND_DISPLAY", None)
        self.env = env
        for _ in range(100):  # until the server answers
            if subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.05)

    def close(self):
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.scratch, ignore_errors=True)


def watch(bindir, env, program, maps, smaps_prefix=None, arguments=()):
    options = ["--maps", str(maps), "--settle-ms", "2000", "--cpu-from-ms", "500", "--cpu-to-ms", "4500"]
    if smaps_prefix:
        options += ["--smaps-prefix", smaps_prefix]
    return watch_command(bindir, env, options, [os.path.join(bindir, program), *arguments])


def watch_command(bindir, env, options, command):
    """bidtally_startwatch's figures for one start of command."""
    done = subprocess.run([os.path.join(bindir, "bidtally_startwatch"), *options, "--", *command], env=env,
                          capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(os.path.basename(part) for part in command)}: {done.stderr.strip()}")
    figures = {}
    for line in done.stdout.splitlines():
        key, _, value = line.partition("=")
        figures[key] = float(value)
    return figures


def smaps_by_mapping(path):
    """Resident KiB per mapped file (anonymous mappings under their bracketed names)."""
    sizes = {}
    name = None
    with open(path) as smaps:
        for line in smaps:
            head = line.split()
            if head and "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                name = " ".join(head[5:]) or "[anonymous]"
                sizes.setdefault(name, 0)
            elif head and head[0] == "Rss:":
                sizes[name] += int(head[1])
    return sizes


def start_steps(bindir, env, mode, runs=7):
    """Median time of each start-up step (bidtally_bench_startsteps), from the exec, in ms."""
    program = os.path.join(bindir, "bidtally_bench_startsteps")
    if not os.path.exists(program):
        return []
    samples = {}
    order = []
    for _ in range(runs):
        done = subprocess.run([os.path.join(bindir, "bidtally_startwatch"), "--", program, *mode], env=env,
                              capture_output=True, text=True, timeout=60)
        for line in done.stdout.splitlines():
            step = re.match(r"^(.*?)\s+([\d.]+) ms\s+\(\+([\d.]+)\)\s+rss (\d+) KiB$", line)
            if step:
                if step.group(1) not in samples:
                    order.append(step.group(1))
                samples.setdefault(step.group(1), []).append(
                    (float(step.group(2)), float(step.group(3)), int(step.group(4))))
            elif line.startswith("map1_ms="):
                samples.setdefault("(first window mapped)", []).append((float(line.split("=")[1]), 0.0, 0))
    if "(first window mapped)" in samples:
        order.append("(first window mapped)")
    steps = [(name, statistics.median(sample[0] for sample in samples[name]),
              statistics.median(sample[1] for sample in samples[name]),
              statistics.median(sample[2] for sample in samples[name]) / 1024) for name in order]
    return sorted(steps, key=lambda step: step[1])


def startup(bindir, runs):
    display = Display()
    try:
        env = display.env
        smaps = os.path.join(display.scratch, "smaps")
        # One start of each first, so that both find the same warm caches.
        # The empty floor, the floor with a menu bar and a label, and Bidtally, in turns.
        programs = {"floor": ("bidtally_bench_floor", 1, ()),
                    "text": ("bidtally_bench_floor", 1, ("--menu-and-label",)),
                    "bidtally": ("bidtally", 2, ())}
        for program, maps, arguments in programs.values():
            watch(bindir, env, program, maps, arguments=arguments)
        samples = {which: [] for which in programs}
        for run in range(runs):
            order = list(programs)
            order = order[run % len(order):] + order[:run % len(order)]
            for which in order:
                program, maps, arguments = programs[which]
                prefix = f"{smaps}.{which}" if run == runs - 1 else None
                samples[which].append(watch(bindir, env, program, maps, prefix, arguments))
        floor, text_floor, bidtally = samples["floor"], samples["text"], samples["bidtally"]
        steps = {"floor": start_steps(bindir, env, ["--floor"]), "bidtally": start_steps(bindir, env, ["--detail"])}
        floor_smaps = smaps_by_mapping(f"{smaps}.floor.first")
        splash_smaps = smaps_by_mapping(f"{smaps}.bidtally.first")
        main_smaps = smaps_by_mapping(f"{smaps}.bidtally.last")
    finally:
        display.close()

    def median(samples, key):
        return statistics.median(sample[key] for sample in samples)

    def share(samples):
        return statistics.median(sample["cpu_stat_ms"] / sample["cpu_wall_ms"] for sample in samples)

    def share_fine(samples):
        return statistics.median(sample["cpu_sched_ms"] / sample["cpu_wall_ms"] for sample in samples)

    start_floor, start_app = median(floor, "map1_ms"), median(bidtally, "map1_ms")
    ratios = [b["map1_ms"] / f["map1_ms"] for f, b in zip(floor, bidtally)]
    rss_floor = median(floor, "rss_first_kib") / 1024
    rss_splash = median(bidtally, "rss_first_kib") / 1024
    rss_main = median(bidtally, "rss_last_kib") / 1024
    wait_share, floor_share = share(bidtally), share(floor)
    whole_splash = statistics.median((b["map2_cpu_sched_ms"] - b["map1_cpu_sched_ms"]) / (b["map2_ms"] - b["map1_ms"])
                                     for b in bidtally)
    overlapped = sum(int(sample["cpu_window_had_map"]) for sample in bidtally)
    main_shown = median(bidtally, "map2_ms")
    results["startup"] = {"runs": runs, "floor": floor, "bidtally": bidtally, "steps": steps}

    section = f"Start-up on Xvfb (medians of {runs} interleaved runs)"
    add_row(section, "exec -> first window mapped, floor", f"{start_floor:.1f} ms")
    add_row(section, "exec -> first window mapped (splash), Bidtally", f"{start_app:.1f} ms")
    add_row(section, "  ratio of the medians", f"{start_app / start_floor:.2f}x", f"<= {GOAL_START_RATIO:.2f}x",
            start_app / start_floor <= GOAL_START_RATIO)
    add_row(section, "  median of the per-run ratios", f"{statistics.median(ratios):.2f}x")
    start_text = median(text_floor, "map1_ms")
    add_row(section, "exec -> first window mapped, floor with a menu bar and a label", f"{start_text:.1f} ms")
    add_row(section, "  ratio of the medians, Bidtally / that floor", f"{start_app / start_text:.2f}x",
            f"<= {GOAL_TEXT_START_RATIO:.2f}x", start_app / start_text <= GOAL_TEXT_START_RATIO)
    add_row(section, "  median of the per-run ratios",
            f"{statistics.median(b['map1_ms'] / t['map1_ms'] for t, b in zip(text_floor, bidtally)):.2f}x")
    add_row(section, "exec -> main window mapped, Bidtally", f"{main_shown:.0f} ms")
    add_row(section, "VmRSS 2 s after the first map, floor", f"{rss_floor:.1f} MB")
    add_row(section, "VmRSS 2 s after the first map (splash), Bidtally",
            f"{rss_splash:.1f} MB (floor {rss_splash - rss_floor:+.1f} MB)", f"<= floor + {GOAL_RSS_EXTRA_MB:.0f} MB",
            rss_splash - rss_floor <= GOAL_RSS_EXTRA_MB)
    add_row(section, "VmRSS 2 s after the main window mapped, Bidtally",
            f"{rss_main:.1f} MB (floor {rss_main - rss_floor:+.1f} MB)", f"<= floor + {GOAL_RSS_EXTRA_MB:.0f} MB",
            rss_main - rss_floor <= GOAL_RSS_EXTRA_MB)
    for part in ("anon", "file", "shmem"):
        f = median(floor, f"rss_first_{part}_kib") / 1024
        s = median(bidtally, f"rss_first_{part}_kib") / 1024
        m = median(bidtally, f"rss_last_{part}_kib") / 1024
        add_row(section, f"  Rss{part.capitalize()}: floor / splash / main window",
                f"{f:.1f} / {s:.1f} / {m:.1f} MB")

    section = "Waiting costs nothing (CPU time / wall time)"
    add_row(section, "splash wait, 0.5 s to 4.5 s after the splash mapped (utime+stime)",
            f"{100 * wait_share:.2f} %", f"< {100 * GOAL_WAIT_CPU_SHARE:.0f} %", wait_share < GOAL_WAIT_CPU_SHARE)
    add_row(section, "  the same from the threads' schedstat run times", f"{100 * share_fine(bidtally):.3f} %")
    add_row(section, "  splash mapped to main window mapped, main window built included",
            f"{100 * whole_splash:.3f} %")
    add_row(section, "  floor, idle over the same stretch", f"{100 * floor_share:.2f} %")
    if overlapped:
        add_row(section, "  runs whose main window came inside that stretch", f"{overlapped} (figures not pure wait)")

    # Where the extra memory lies: the mappings whose resident size differs most from the floor's.
    def top_differences(app_smaps):
        names = set(floor_smaps) | set(app_smaps)
        diffs = sorted(((app_smaps.get(n, 0) - floor_smaps.get(n, 0), n) for n in names), reverse=True)
        return [(d, n) for d, n in diffs if d >= 100][:12]

    results["startup"]["memory_by_mapping"] = {
        "splash": top_differences(splash_smaps), "main": top_differences(main_smaps)}


def wine(bindir, windows_dir, runs, dpi):
    """Launch -> first window drawn under Wine: the floor (a menu bar and a label), the same window as a dialog,
    Bidtally's splash and Wine's own Notepad, started in turns in one Wine prefix and virtual desktop."""
    windows_bin = os.path.join(os.path.abspath(windows_dir), "bin")
    exe, floor = os.path.join(windows_bin, "bidtally.exe"), os.path.join(windows_bin, "bidtally_bench_floor.exe")
    wintool = os.path.join(windows_bin, "wintool.exe")
    for needed, how in ((exe, "scripts/build-windows.sh"), (wintool, "scripts/build-windows.sh"),
                        (floor, f"cmake {windows_dir} -DBIDTALLY_BUILD_BENCH=ON && cmake --build {windows_dir} "
                                "--target bidtally_bench_floor")):
        if not os.path.exists(needed):
            raise RuntimeError(f"{needed} is missing: {how}")
    sys.path.insert(0, os.path.join(ROOT, "tests", "driver"))
    from bidtally_driver.checks import wait_for
    from bidtally_driver.wine import WineSession

    wine_loader = shutil.which("wine")
    programs = {
        "floor": [floor, "--menu-and-label"],
        "dialog": [floor, "--menu-and-label", "--dialog"],
        "bidtally": [exe],
        "notepad": ["notepad"],
    }
    # Drawn: the last draw into the first window mapped before it stayed unchanged for 300 ms (the caret of
    # Notepad blinks every 500 ms).
    options = ["--within", "Wine desktop", "--drawn-still-ms", "300", "--maps", "1", "--settle-ms", "300",
               "--cpu-from-ms", "0", "--cpu-to-ms", "300"]
    samples = {name: [] for name in programs}
    with WineSession(exe, wintool, "bench-wine") as session:
        session.use_windows_fonts()
        if dpi != 96:
            session.set_dpi(dpi)
        session.hold_desktop()
        wait_for(session._find_desktop, "Wine's virtual desktop on the X screen", timeout=60)
        for name, command in programs.items():  # one start of each first: the same warm caches for all
            watch_command(bindir, session.env, options, [wine_loader, *command])
        for run in range(runs):
            order = list(programs)
            order = order[run % len(order):] + order[:run % len(order)]
            for name in order:
                samples[name].append(watch_command(bindir, session.env, options, [wine_loader, *programs[name]]))
    results["wine"] = {"runs": runs, "dpi": dpi, "samples": samples}

    def median(name, key="drawn1_ms"):
        return statistics.median(sample[key] for sample in samples[name])

    section = (f"Start-up under Wine, Wine desktop of the Windows tests with MS Sans Serif, {dpi} dpi (medians of "
               f"{runs} interleaved runs)")
    add_row(section, "launch -> first window drawn, floor (a menu bar and a label)", f"{median('floor'):.0f} ms")
    add_row(section, "launch -> first window drawn, the same floor as a dialog", f"{median('dialog'):.0f} ms")
    add_row(section, "launch -> first window drawn (splash), Bidtally", f"{median('bidtally'):.0f} ms")
    add_row(section, "launch -> first window drawn, Wine's Notepad", f"{median('notepad'):.0f} ms")
    ratio = median("bidtally") / median("floor")
    add_row(section, "  ratio of the medians, Bidtally / floor", f"{ratio:.2f}x",
            f"<= {GOAL_WINE_RATIO:.2f}x", ratio <= GOAL_WINE_RATIO)
    per_run = statistics.median(b["drawn1_ms"] / f["drawn1_ms"] for f, b in zip(samples["floor"], samples["bidtally"]))
    add_row(section, "  median of the per-run ratios", f"{per_run:.2f}x")
    add_row(section, "  ratio of the medians, Bidtally / floor as a dialog",
            f"{median('bidtally') / median('dialog'):.2f}x")
    add_row(section, "  before (launch -> splash drawn, floor)",
            f"{WINE_BEFORE_MS[0]} / {WINE_BEFORE_MS[1]} ms = {GOAL_WINE_RATIO:.2f}x")
    add_row(section, "launch -> first window mapped: floor / dialog / Bidtally / Notepad",
            " / ".join(f"{median(name, 'map1_ms'):.0f}" for name in programs) + " ms")
    add_row(section, "first window mapped -> drawn: floor / dialog / Bidtally / Notepad",
            " / ".join(f"{statistics.median(s['drawn1_ms'] - s['map1_ms'] for s in samples[name]):.0f}"
                       for name in programs) + " ms")


def flash(bindir, runs):
    program = os.path.join(bindir, "bidtally_bench_flash")
    if not os.path.exists(program):
        add_row("Waiting costs nothing (CPU time / wall time)", "hand flash", "not built")
        return
    display = Display()
    try:
        done = subprocess.run([program, "--flashes", str(runs)], env=display.env, capture_output=True, text=True,
                              timeout=120)
    finally:
        display.close()
    if done.returncode != 0:
        raise RuntimeError(f"bidtally_bench_flash: {done.stderr.strip()}")
    figures = json.loads(done.stdout)
    results["flash"] = figures
    shares = [f["cpu_ms"] / f["wall_ms"] for f in figures["flashes"]]
    section = "Waiting costs nothing (CPU time / wall time)"
    share = statistics.median(shares)
    add_row(section, f"hand flash, double-click to end of flash (median of {len(shares)})",
            f"{100 * share:.2f} %", f"< {100 * GOAL_WAIT_CPU_SHARE:.0f} %", share < GOAL_WAIT_CPU_SHARE)
    add_row(section, "  wall time of one flash", f"{statistics.median(f['wall_ms'] for f in figures['flashes']):.0f} ms")
    add_row(section, "  worst flash", f"{100 * max(shares):.2f} %")


def google_benchmark(bindir, name, extra=(), env=None):
    program = os.path.join(bindir, name)
    if not os.path.exists(program):
        return None
    if env is None:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="en",
                   DBUS_SESSION_BUS_ADDRESS="disabled:", QT_ACCESSIBILITY="0")
    done = subprocess.run([program, "--benchmark_format=json", *extra], env=env, capture_output=True, text=True,
                          timeout=3600)
    if done.returncode != 0:
        raise RuntimeError(f"{name}: {done.stderr.strip()[-2000:]}")
    return json.loads(done.stdout)["benchmarks"]


def per_operation_us(bench):
    unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[bench.get("time_unit", "ns")]
    return bench["real_time"] * unit


def posting(bindir):
    section = "Posting stays flat (offscreen, real score panel)"
    benchmarks = google_benchmark(bindir, "bidtally_bench_posting")
    if benchmarks is None:
        add_row(section, "posting", "not built")
        return
    results["posting"] = benchmarks
    cost = {}
    for bench in benchmarks:
        if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        games = int(bench["name"].split("/")[1].split(":")[-1])
        cost[games] = per_operation_us(bench)
    for games in sorted(cost):
        add_row(section, f"posting game {games:,}", f"{cost[games]:.1f} us")
    if 10 in cost and 30000 in cost:
        ratio = cost[30000] / cost[10]
        add_row(section, "  game 30,000 against game 10", f"{ratio:.2f}x", f"<= {GOAL_POSTING_RATIO:.0f}x",
                ratio <= GOAL_POSTING_RATIO)


def handcopy(bindir):
    section = "Hand copy's own work, flash excluded (per copy)"
    benchmarks = google_benchmark(bindir, "bidtally_bench_handcopy")
    if benchmarks is None:
        add_row(section, "hand copy", "not built")
        return
    display = Display()
    try:
        on_x = google_benchmark(bindir, "bidtally_bench_handcopy", env=display.env)
    finally:
        display.close()
    results["handcopy"] = {"offscreen": benchmarks, "xcb": on_x}
    for platform, found in (("offscreen", benchmarks), ("xcb on Xvfb", on_x)):
        for bench in found:
            if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
                continue
            add_row(section, f"{bench['name']} ({platform})", f"{per_operation_us(bench):.2f} us")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=10, help="interleaved start-ups of each program (default 10)")
    parser.add_argument("--only", default="startup,flash,posting,handcopy",
                        help="comma-separated: startup, flash, posting, handcopy, wine (wine only when named)")
    parser.add_argument("--windows", default=os.path.join(ROOT, "build", "windows"),
                        help="the Windows build for --only wine (default build/windows)")
    parser.add_argument("--wine-dpi", type=int, default=96, choices=(96, 120, 144, 192),
                        help="Windows' scale for --only wine, in dots per inch (default 96, as the Windows tests)")
    parser.add_argument("--json", help="write every measured figure to this file")
    args = parser.parse_args()
    bindir = os.path.join(os.path.abspath(args.build_dir), "bin")
    for needed in ("bidtally", "bidtally_bench_floor", "bidtally_startwatch"):
        if not os.path.exists(os.path.join(bindir, needed)):
            sys.exit(f"{bindir}/{needed} is missing: configure with -DBIDTALLY_BUILD_BENCH=ON and build first")
    only = set(args.only.split(","))
    note(f"bench: {bindir}, load average {' '.join(f'{x:.2f}' for x in os.getloadavg())} on {os.cpu_count()} CPUs")
    steps = [("startup", lambda: startup(bindir, args.runs)), ("flash", lambda: flash(bindir, args.runs)),
             ("posting", lambda: posting(bindir)), ("handcopy", lambda: handcopy(bindir)),
             ("wine", lambda: wine(bindir, args.windows, args.runs, args.wine_dpi))]
    failures = 0
    for name, step in steps:
        if name in only:
            note(f"bench: {name} ...")
            try:
                step()
            except Exception as error:  # report and go on with the other benchmarks
                failures += 1
                add_row(name, "failed", str(error))

    width = max(len(row[1]) for row in rows) + 2
    section = None
    for sec, figure, value, goal, ok in rows:
        if sec != section:
            print(f"\n{sec}")
            section = sec
        line = f"  {figure:<{width}}{value:<26}"
        if goal:
            line += f"goal {goal:<16}{ok}"
        print(line.rstrip())
    steps = results.get("startup", {}).get("steps")
    if steps:
        print("\nWhere the start-up goes (bidtally_bench_startsteps, medians of 7):")
        print(f"    {'step':<52}{'ends at':>9}{'takes':>9}{'VmRSS':>10}")
        for which in ("floor", "bidtally"):
            print(f"  {which}:")
            for name, at, took, rss in steps[which]:
                memory = f"{rss:7.1f} MB" if rss else ""
                print(f"    {name:<52}{at:6.2f} ms{took:6.2f} ms{memory:>10}")
    memory = results.get("startup", {}).get("memory_by_mapping")
    if memory:
        print("\nWhere Bidtally's resident memory exceeds the floor's (last run, KiB, largest first):")
        for label, diffs in (("splash", memory["splash"]), ("main window", memory["main"])):
            print(f"  {label}: " + ", ".join(f"{os.path.basename(n)} +{d}" for d, n in diffs))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(results, out, indent=1)
    missed = sum(1 for row in rows if row[4] == "MISSED")
    note(f"\nload average at the end: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    print(f"{missed} goal(s) missed, {failures} benchmark(s) failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
