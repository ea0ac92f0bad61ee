#!/usr/bin/env bash
# SendStream against a plain blocking send() loop, interleaved in one run: medians and ratio;
# the wake-up after silence and ReadLine's rate over blocks of lines beside them.
# Usage: bench/socket_ratio.sh [build folder, default build-rel] [repetitions, default 15]
set -euo pipefail
build=${1:-build-rel}
repetitions=${2:-15}
json=$(mktemp)
trap 'rm -f "$json" "$json.err"' EXIT
"$build/bench/bench_socket" --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json > /dev/null 2> "$json.err" ||
  { cat "$json.err" >&2; exit 1; }
python3 - "$json" <<'PY'
import json, sys
rows = {b["run_name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
plain = rows["BM_PlainSend"]["bytes_per_second"]
stream = rows["BM_SendStream"]["bytes_per_second"]
wake = rows["BM_ReplyWakeUp"]
lines = rows["BM_ReadLines"]
print(f"plain send() loop      median {plain / 2**20:8.0f} MiB/s")
print(f"TmsSocket::SendStream  median {stream / 2**20:8.0f} MiB/s")
print(f"ratio SendStream/plain        {stream / plain:8.2f}")
print(f"reply wake-up after silence  median {wake['wake_us_median']:.0f} us, "
      f"CPU while waiting {wake['cpu_percent_while_waiting']:.2f} % of one core")
print(f"ReadLine over blocks of lines     median {lines['items_per_second'] / 1e3:8.0f} k lines/s")
PY
