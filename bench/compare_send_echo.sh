#!/usr/bin/env bash
# Builds and runs the echo benchmark: SendEcho against the bare system calls
# on the same kind of ICMP socket and against one `ping -c 1` process, all to
# 127.0.0.1, and checks SendEcho against its target of 1.5 times the floor.
# Needs ICMP permission: root, cap_net_raw, or a ping_group_range with your group.
# BUILD_DIR chooses the build folder (default: build/ beside the sources).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench_send_echo

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
"$build/bench/bench_send_echo" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$results" --benchmark_out_format=csv

# Medians of the real time per echo, in microseconds.
awk -F, '
    $1 ~ /_median"?$/ {
        name = $1; gsub(/"/, "", name); sub(/\/real_time_median$/, "", name)
        median[name] = $3; unit = $5
    }
    END {
        if (!("BM_SendEcho" in median) || !("BM_SyscallFloor" in median)) {
            print "benchmark results incomplete"; exit 2
        }
        ratio = median["BM_SendEcho"] / median["BM_SyscallFloor"]
        printf "\nPer echo to 127.0.0.1 (median real time, %s):\n", unit
        printf "  SendEcho (channel opened and closed)  %10.1f\n", median["BM_SendEcho"]
        printf "  bare system calls (floor)             %10.1f\n", median["BM_SyscallFloor"]
        if ("BM_PingProcess" in median)
            printf "  ping -c 1 process                     %10.1f\n", median["BM_PingProcess"]
        printf "SendEcho / floor = %.2f (target: at most 1.50)\n", ratio
        exit ratio <= 1.5 ? 0 : 1
    }' "$results"
