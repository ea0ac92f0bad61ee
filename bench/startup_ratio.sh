#!/usr/bin/env bash
# How long tarvo-cli takes to start and end, against msmtp: `tarvo-cli --help` and
# `msmtp --version` as whole processes, interleaved in one run (A B, then B A, ...), each
# round's ratio taken pair by pair so a drifting machine shifts both alike.
# Usage: bench/startup_ratio.sh [build folder, default build-rel] [rounds, default 40]
# Installs msmtp (Debian's package) when it is missing, through scripts/ensure-deps.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
rounds=${2:-40}
cli=$build/cli/tarvo-cli
[ -x "$cli" ] || { echo "startup_ratio: $cli is missing: build it first (README, Benchmarks)" >&2; exit 1; }
scripts/ensure-deps bench
msmtp=$(command -v msmtp) || { echo "startup_ratio: msmtp is missing (Debian package msmtp)" >&2; exit 1; }
python3 - "$rounds" "$cli" "$msmtp" <<'PY'
import os, statistics, subprocess, sys, time

rounds = int(sys.argv[1])
commands = {"tarvo-cli --help": [sys.argv[2], "--help"], "msmtp --version": [sys.argv[3], "--version"]}
a, b = commands

def run(argv):
    """Wall and CPU (user + sys) seconds of one whole process, its output thrown away."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{' '.join(argv)} exited with {child.returncode}")
    return wall, usage.ru_utime + usage.ru_stime

for _ in range(3):  # warm-up: the libraries into the page cache
    run(commands[a]); run(commands[b])
walls = {a: [], b: []}
cpus = {a: [], b: []}
ratios = []
for i in range(rounds):
    order = (a, b) if i % 2 == 0 else (b, a)
    seen = {}
    for name in order:
        seen[name] = run(commands[name])
        walls[name].append(seen[name][0])
        cpus[name].append(seen[name][1])
    ratios.append(seen[a][0] / seen[b][0])

print(f"{rounds} interleaved rounds, whole processes")
for name in (a, b):
    w = walls[name]
    print(f"{name:18} wall median {statistics.median(w) * 1000:6.2f} ms "
          f"(min {min(w) * 1000:.2f}, max {max(w) * 1000:.2f}), "
          f"cpu median {statistics.median(cpus[name]) * 1000:.2f} ms")
print(f"ratio {a} / {b}: median {statistics.median(ratios):.2f} "
      f"(min {min(ratios):.2f}, max {max(ratios):.2f}) per round")
PY
