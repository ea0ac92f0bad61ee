#!/usr/bin/env python3
"""Side-by-side comparison of composing and parsing one large message.

Runs Tarvo's peer program, GMime 3 and Python's email package on the same input in the same
run, each several times, and prints the median wall time, the throughput of the attachment,
the peak memory of each, and every ratio against Tarvo.

    bench/compare_mime.py --build BUILD_DIR [--size-mib 64] [--runs 5]
                          [--compose-with Tarvo|GMime|Python] [compose|parse|both]

Every parser reads the same message, written by the peer --compose-with names (Tarvo unless
given); in parse mode that message is written once and not measured.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run_once(command):
    """Wall seconds and peak resident memory (MiB) of one child process."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    out = child.stdout.read().decode().strip()
    err = child.stderr.read().decode().strip()
    child.stdout.close()
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed: {err or out}")
    return elapsed, usage.ru_maxrss / 1024.0, out


def measure(name, command, runs):
    times, peaks, outputs = [], [], set()
    for _ in range(runs):
        elapsed, peak, out = run_once(command)
        times.append(elapsed)
        peaks.append(peak)
        outputs.add(out)
    return {"name": name, "median": statistics.median(times), "peak": max(peaks),
            "outputs": outputs}


def report(title, results, attachment_mib):
    print(f"\n{title} ({attachment_mib} MiB attachment, median of the runs)")
    base = results[0]["median"]
    for r in results:
        rate = attachment_mib / r["median"]
        ratio = r["median"] / base
        print(f"  {r['name']:<10} {r['median'] * 1000:9.1f} ms  {rate:8.1f} MiB/s  "
              f"peak {r['peak']:7.1f} MiB  {ratio:6.2f}x Tarvo's time")
    for r in results[1:]:
        print(f"  Tarvo is {r['median'] / base:.2f} times as fast as {r['name']}")


def peers(build, mode, inputs):
    tarvo = os.path.join(build, "bench", "tarvo_peer")
    gmime = os.path.join(build, "bench", "gmime_peer")
    python = [sys.executable, os.path.join(HERE, "peers", "python_peer.py")]
    return [("Tarvo", [tarvo, mode, *inputs(0)]), ("GMime", [gmime, mode, *inputs(1)]),
            ("Python", [*python, mode, *inputs(2)])]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--size-mib", type=int, default=64)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--compose-with", default="Tarvo", choices=["Tarvo", "GMime", "Python"])
    parser.add_argument("mode", nargs="?", default="both", choices=["compose", "parse", "both"])
    args = parser.parse_args()
    writer = ["Tarvo", "GMime", "Python"].index(args.compose_with)

    with tempfile.TemporaryDirectory(prefix="tarvo-bench-") as tmp:
        attachment = os.path.join(tmp, "data.bin")
        with open(attachment, "wb") as f:
            f.write(os.urandom(args.size_mib * 1024 * 1024))
        outs = [os.path.join(tmp, f"out{i}.eml") for i in range(3)]
        composers = peers(args.build, "compose", lambda i: [attachment, outs[i]])
        if args.mode in ("compose", "both"):
            composed = [measure(n, c, args.runs) for n, c in composers]
            report("Compose", composed, args.size_mib)
        else:
            run_once(composers[writer][1])
        if args.mode in ("parse", "both"):
            # Every parser reads the same message, so all decode the same text.
            parsed = [measure(n, c, args.runs)
                      for n, c in peers(args.build, "parse", lambda i: [outs[writer]])]
            report("Parse", parsed, args.size_mib)
            sizes = set().union(*(r["outputs"] for r in parsed))
            print(f"  decoded byte counts reported: {sorted(sizes)}")


if __name__ == "__main__":
    main()
