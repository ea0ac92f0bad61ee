#!/usr/bin/env python3
"""How long Tarvo takes to show its first window, against a minimal Qt Widgets window.

Usage: bench/window_start_ratio.py [--build build-rel] [--rounds 30] [--display :N]

Both programs run as whole processes under a virtual X server of their own (Xvfb, on display N
when given, else on one it picks itself), in interleaved rounds (A B, then B A, ...). Each run is timed from its start
to the first pixels its first window draws, seen from the X server: BUILD/bench/first_paint
starts the program, watches every top-level window it creates with the DAMAGE extension, and
kills the program at the first drawing. Neither program is changed or asked to measure itself.
Tarvo starts on a settings file of its own (so it opens the compose window, not the first-start
questions); the peer is bench/peers/window_peer.cpp, a QMainWindow with a QTextEdit. Printed:
the median time to the first paint (and to the map) of each, the CPU time it spent until then,
its peak resident memory, and the medians of the per-round ratios Tarvo / peer (the CPU time's
is the steadier on a busy machine).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SETTINGS = """[settings]
smtp=127.0.0.1
port=2525
sendername=Bench
email=bench@example.test
security=none
"""


class VirtualDisplay:
    """Xvfb on display Name, else on a free number, which it reports through a pipe once it
    listens (as it also does for a number given). Never reset: a reset between two runs
    refuses the next one."""

    def __init__(self, name=None):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", *([name] if name else []), "-displayfd", str(write), "-screen", "0",
             "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            self.close()
            sys.exit("window_start_ratio: Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


def first_paint(probe, argv, env):
    """(ms to the map, ms to the first paint, peak RSS MiB, CPU ms) of one start of argv."""
    done = subprocess.run([probe, "10000", *argv], env=env, capture_output=True, text=True,
                          timeout=30)
    if done.returncode != 0:
        sys.exit(f"window_start_ratio: {' '.join(argv)}: {done.stderr.strip()}")
    mapped, painted, rss, cpu = done.stdout.split()
    return float(mapped), float(painted), int(rss) / 1024, float(cpu)


def measure(build, rounds, display_name=None):
    """{name: [(map, paint, rss, cpu)]} and the per-round ratios Tarvo / peer: of the time to
    the first paint, and of the CPU time spent until then."""
    tarvo = os.path.join(build, "app", "tarvo")
    peer = os.path.join(build, "bench", "window_peer")
    probe = os.path.join(build, "bench", "first_paint")
    for tool in (tarvo, peer, probe):
        if not os.access(tool, os.X_OK):
            sys.exit(f"window_start_ratio: {tool} is missing: build {build} (first_paint needs "
                     "libx11-dev and libxdamage-dev: scripts/ensure-deps bench)")
    home = tempfile.mkdtemp(prefix="tarvo-window-")
    display = VirtualDisplay(display_name)
    try:
        config = os.path.join(home, "tarvo.ini")
        with open(config, "w") as f:
            f.write(SETTINGS)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "XDG_CONFIG_HOME": os.path.join(home, ".config"), "DISPLAY": display.name,
               "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8"}
        programs = {"tarvo": [tarvo, "--config", config], "minimal Qt window": [peer]}
        a, b = programs
        for _ in range(3):  # warm-up: the libraries into the page cache
            first_paint(probe, programs[a], env)
            first_paint(probe, programs[b], env)
        seen = {a: [], b: []}
        ratios, cpu_ratios = [], []
        for i in range(rounds):
            order = (a, b) if i % 2 == 0 else (b, a)
            this = {name: first_paint(probe, programs[name], env) for name in order}
            for name in order:
                seen[name].append(this[name])
            ratios.append(this[a][1] / this[b][1])
            cpu_ratios.append(this[a][3] / this[b][3])
        return seen, ratios, cpu_ratios
    finally:
        display.close()
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--display", help="the X display to start Xvfb on, e.g. :77")
    args = parser.parse_args()
    seen, ratios, cpu_ratios = measure(args.build, args.rounds, args.display)
    print(f"{args.rounds} interleaved rounds, whole processes, under Xvfb")
    for name, runs in seen.items():
        paints = [r[1] for r in runs]
        print(f"{name:18} first paint median {statistics.median(paints):6.1f} ms "
              f"(min {min(paints):.1f}, max {max(paints):.1f}), "
              f"mapped at {statistics.median(r[0] for r in runs):.1f} ms, "
              f"CPU {statistics.median(r[3] for r in runs):.1f} ms, "
              f"peak RSS {max(r[2] for r in runs):.1f} MiB")
    print(f"ratio tarvo / minimal Qt window: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}) per round; "
          f"CPU time {statistics.median(cpu_ratios):.2f}")


if __name__ == "__main__":
    main()
