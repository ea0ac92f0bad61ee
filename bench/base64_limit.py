#!/usr/bin/env python3
"""How close the compose of a large attachment comes to a plain Base64 encoder.

    bench/base64_limit.py [--build build-rel] [--size-mib 64] [--rounds 11]

Runs `tarvo-cli compose` of a 2 KiB body and a random attachment of SIZE MiB, and
build/bench/base64_limit (the same 76-character Base64 lines from the same file, nothing else),
as whole processes in interleaved rounds (A B, then B A, ...) and prints the medians and the
median of the per-round ratios: compose / limit.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(argv):
    """Wall seconds of one whole process; its output thrown away."""
    start = time.perf_counter()
    status = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    if status.returncode != 0:
        sys.exit(f"{' '.join(argv)} exited with {status.returncode}: {status.stderr.decode()}")
    return wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-rel")
    parser.add_argument("--size-mib", type=int, default=64)
    parser.add_argument("--rounds", type=int, default=11)
    args = parser.parse_args()
    cli = os.path.join(args.build, "cli", "tarvo-cli")
    limit = os.path.join(args.build, "bench", "base64_limit")
    for program in (cli, limit):
        if not os.access(program, os.X_OK):
            sys.exit(f"base64_limit: {program} is missing: build it first (README, Benchmarks)")
    with tempfile.TemporaryDirectory() as folder:
        attachment = os.path.join(folder, "attachment.bin")
        with open(attachment, "wb") as out:
            for _ in range(args.size_mib):
                out.write(os.urandom(1 << 20))
        body = os.path.join(folder, "body.txt")
        with open(body, "w") as out:
            out.write("A line of the body.\n" * 100)
        env_config = os.path.join(folder, "config")
        os.mkdir(env_config)
        os.environ["XDG_CONFIG_HOME"] = env_config
        commands = {
            "compose": [cli, "compose", "--from", "a@example.org", "--to", "b@example.org",
                        "--subject", "Large", "--body-file", body, "--attach", attachment,
                        "-o", os.path.join(folder, "out.eml")],
            "limit": [limit, attachment, os.path.join(folder, "out.b64")],
        }
        for name in commands:  # warm-up: the files into the page cache
            run(commands[name])
        walls = {name: [] for name in commands}
        ratios = []
        for i in range(args.rounds):
            order = ("compose", "limit") if i % 2 == 0 else ("limit", "compose")
            seen = {}
            for name in order:
                seen[name] = run(commands[name])
                walls[name].append(seen[name])
            ratios.append(seen["compose"] / seen["limit"])
    print(f"{args.rounds} interleaved rounds, whole processes, {args.size_mib} MiB attachment")
    for name, values in walls.items():
        print(f"{name:8} wall median {statistics.median(values) * 1000:8.1f} ms "
              f"(min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f})")
    print(f"ratio compose / limit: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}) per round")


if __name__ == "__main__":
    main()
