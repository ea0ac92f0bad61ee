#!/usr/bin/env bash
# The SMTP client against curl, interleaved in one run against the same sink: medians, the
# ratio of throughputs, and the client's CPU while the sink takes 5 s to answer the end of data.
# Usage: bench/smtp_ratio.sh [build folder, default build-rel] [repetitions, default 7]
set -euo pipefail
build=${1:-build-rel}
repetitions=${2:-7}
json=$(mktemp)
wait_json=$(mktemp)
trap 'rm -f "$json" "$wait_json" "$json.err"' EXIT
"$build/bench/bench_smtp" --benchmark_filter='BM_(Client|Curl)Send' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json > /dev/null 2> "$json.err" ||
  { cat "$json.err" >&2; exit 1; }
"$build/bench/bench_smtp" --benchmark_filter='BM_WaitForEndOfData' \
  --benchmark_out="$wait_json" --benchmark_out_format=json > /dev/null 2>> "$json.err" ||
  { cat "$json.err" >&2; exit 1; }
python3 - "$json" "$wait_json" <<'PY'
import json, sys
rows = {b["run_name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
client, curl = rows["BM_ClientSend"], rows["BM_CurlSend"]
if client["data_bytes"] != curl["data_bytes"]:
    sys.exit(f"the two sent different data: {client['data_bytes']} and {curl['data_bytes']} bytes")
wait = json.load(open(sys.argv[2]))["benchmarks"][0]
print(f"message {client['data_bytes'] / 2**20:.1f} MiB of data")
print(f"TmsSMTPClient  median {client['real_time']:7.1f} ms  {client['bytes_per_second'] / 2**20:7.0f} MiB/s")
print(f"curl           median {curl['real_time']:7.1f} ms  {curl['bytes_per_second'] / 2**20:7.0f} MiB/s")
print(f"ratio client/curl throughput  {client['bytes_per_second'] / curl['bytes_per_second']:.2f}")
print(f"CPU while the sink waits 5 s  {wait['cpu_percent_while_waiting']:.2f} % of one core")
PY
