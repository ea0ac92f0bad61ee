#!/usr/bin/env python3
"""Cost against size: tarvo-cli and GMime composing and parsing ever larger messages.

Whole processes, as a user or a script runs them: tarvo-cli itself and bench/peers/gmime_peer.c
(built into BUILD/bench when GMime 3 is there), in interleaved rounds (tarvo then GMime, then
GMime then tarvo, ...), so a slow spell of a shared machine hits both. Each run goes through
GNU time, whose %M is the peak resident memory of the command alone.

    bench/cost_by_size.py [--build build-rel] [--sizes 1,16,64,256] [--text-mib 256]
                          [--runs 3] [--dir DIR]

Jobs, for every size: compose a 2 KiB text and a random attachment of that many MiB (Base64)
into a file; parse that message and write the decoded attachment into a file. Then the same
for a text body of --text-mib MiB that goes out quoted-printable (long lines, "=" signs).
Both tools parse the message tarvo-cli composed. Last, the window's start: Tarvo's first window
to its first paint against a minimal Qt Widgets window's, under Xvfb (bench/window_start_ratio.py,
--window-rounds rounds; --window-rounds 0 leaves it out). Prints one Markdown table: median wall
seconds, MiB/s of the payload, peak RSS, and the median of the per-round time ratios.
Data goes into --dir (a temporary folder unless given) and is removed at the end.
Then the small end, where a person waits: the 2 KiB send of bench/latency_ratio.py to a peer
that answers after 50 ms, in plain text and with STARTTLS and AUTH, against msmtp and curl
(--latency-rounds 0 leaves it out).
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import window_start_ratio

MIB = 1024 * 1024


def run(command, workdir):
    """Wall seconds and peak RSS (MiB) of one command; exits on a failure."""
    rss = os.path.join(workdir, "rss")
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", rss, *command],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {done.stderr.decode(errors='replace')}")
    with open(rss) as f:
        return wall, int(f.read().split()[-1]) / 1024


def interleaved(jobs, runs, workdir):
    """jobs: [(name, make_command)], make_command(round) -> argv. Per name: walls, peak RSS."""
    walls = {name: [] for name, _ in jobs}
    peaks = {name: 0.0 for name, _ in jobs}
    for r in range(runs + 1):  # round 0 warms the page cache and is not counted
        order = jobs if r % 2 == 0 else list(reversed(jobs))
        for name, make in order:
            wall, peak = run(make(r), workdir)
            if r > 0:
                walls[name].append(wall)
                peaks[name] = max(peaks[name], peak)
    return walls, peaks


def prose(size, seed):
    """ASCII text of about size bytes: short lines, and every 7th paragraph one long line."""
    rng = random.Random(seed)
    words = ["mail", "part", "line", "a=b", "tarvo", "boundary", "x", "quoted\tprintable"]
    out, total, para = [], 0, 0
    while total < size:
        para += 1
        count = rng.randint(200, 1200) if para % 7 == 0 else 12
        line = " ".join(rng.choice(words) for _ in range(count)) + "\n"
        out.append(line)
        total += len(line)
    return "".join(out).encode()[:size]


def table_row(job, mib, walls, peaks, names):
    cells = [job]
    for name in names:
        median = statistics.median(walls[name])
        cells += [f"{median:.3f}", f"{mib / median:.0f}", f"{peaks[name]:.1f}"]
    ratios = [t / g for t, g in zip(walls[names[0]], walls[names[1]])]
    cells.append(f"{statistics.median(ratios):.2f}")
    return "| " + " | ".join(cells) + " |"


def window_row(build, rounds, display):
    """The window's start, in the table's columns: Tarvo's, then the minimal Qt window's."""
    seen, ratios, _ = window_start_ratio.measure(build, rounds, display)
    cells = ["window start to first paint"]
    for runs in seen.values():
        cells += [f"{statistics.median(r[1] for r in runs) / 1000:.3f}", "-",
                  f"{max(r[2] for r in runs):.1f}"]
    cells.append(f"{statistics.median(ratios):.2f}")
    return "| " + " | ".join(cells) + " |"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--sizes", default="1,16,64,256")
    parser.add_argument("--text-mib", type=int, default=256)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--dir")
    parser.add_argument("--window-rounds", type=int, default=15)
    parser.add_argument("--display", help="the X display for the window's row, e.g. :77")
    parser.add_argument("--latency-rounds", type=int, default=5)
    args = parser.parse_args()
    cli = os.path.abspath(os.path.join(args.build, "cli", "tarvo-cli"))
    gmime = os.path.abspath(os.path.join(args.build, "bench", "gmime_peer"))
    for tool in (cli, gmime):
        if not os.access(tool, os.X_OK):
            sys.exit(f"{tool} missing: build {args.build} (GMime 3 for gmime_peer)")

    workdir = tempfile.mkdtemp(prefix="tarvo-cost-", dir=args.dir)
    try:
        body = os.path.join(workdir, "body.txt")
        with open(body, "wb") as f:
            f.write(prose(2048, 1))
        rows = []

        def measure(job, mib, text, attachment):
            message = os.path.join(workdir, "tarvo.eml")
            extra = ["--attach", attachment] if attachment else []
            compose = [("tarvo-cli", lambda r: [cli, "compose", "--from", "a@example.test",
                                                "--to", "b@example.test", "--subject", "cost",
                                                "--body-file", text, *extra, "-o", message]),
                       ("gmime", lambda r: [gmime, "compose", text,
                                            os.path.join(workdir, "gmime.eml"),
                                            *([attachment] if attachment else [])])]
            rows.append(table_row(f"compose {job}", mib, *interleaved(compose, args.runs,
                                                                      workdir), ["tarvo-cli",
                                                                                 "gmime"]))

            def saved(r):
                folder = os.path.join(workdir, f"saved{r}")
                shutil.rmtree(folder, ignore_errors=True)
                return [cli, "parse", message, "--save-attachments", folder]

            parse = [("tarvo-cli", saved if attachment else lambda r: [cli, "parse", message]),
                     ("gmime", lambda r: [gmime, "parse", message,
                                          os.path.join(workdir, "decoded.bin")])]
            rows.append(table_row(f"parse {job}", mib, *interleaved(parse, args.runs, workdir),
                                  ["tarvo-cli", "gmime"]))

        for mib in [int(s) for s in args.sizes.split(",")]:
            attachment = os.path.join(workdir, "attachment.bin")
            rng = random.Random(mib)
            with open(attachment, "wb") as f:
                for _ in range(mib):
                    f.write(rng.randbytes(MIB))
            measure(f"{mib} MiB attachment", mib, body, attachment)
            os.remove(attachment)
        text = os.path.join(workdir, "text.txt")
        with open(text, "wb") as f:
            f.write(prose(args.text_mib * MIB, 2))
        measure(f"{args.text_mib} MiB quoted-printable text", args.text_mib, text, None)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    if args.window_rounds > 0:
        rows.append(window_row(args.build, args.window_rounds, args.display))

    print(f"\nmedian of {args.runs} interleaved rounds; MiB/s of the attachment or text; "
          "ratio = tarvo-cli's time / GMime's, per round; the window's row: Tarvo and a "
          f"minimal Qt Widgets window to the first paint, {args.window_rounds} rounds\n")
    print("| job | tarvo-cli s | MiB/s | peak RSS MiB | GMime s | MiB/s | peak RSS MiB | ratio |")
    print("|---|---|---|---|---|---|---|---|")
    print("\n".join(rows))
    if args.latency_rounds > 0:
        latency_rows(args.build, args.latency_rounds)


def latency_rows(build, rounds):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import latency_ratio
    print()
    latency_ratio.main(["--build", build, "--rounds", str(rounds)])


if __name__ == "__main__":
    main()
