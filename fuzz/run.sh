#!/usr/bin/env bash
# Runs the fuzzers side by side for a bounded time, each on a copy of its seed corpus so that
# the repository is not written. A fault fails the run; its input is kept in
# build/fuzz/findings/<target>/. Build first: cmake --preset fuzz && cmake --build --preset fuzz
# Usage: fuzz/run.sh [seconds per target] [target...]   (default: 20 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
    targets=(frame_file boxes bmp)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
    mkdir -p "$work/$target" "build/fuzz/findings/$target"
    cp -r "fuzz/corpus/$target/." "$work/$target/"
    (cd "$work" && "$OLDPWD/build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$OLDPWD/build/fuzz/findings/$target/" \
        "$work/$target" >"$work/$target.log" 2>&1; echo $? >"$work/$target.status") &
done
wait

status=0
for target in "${targets[@]}"; do
    if [ "$(cat "$work/$target.status")" != "0" ]; then
        tail -n 40 "$work/$target.log"
        echo "fuzz_$target found a fault; its input is in build/fuzz/findings/$target/"
        status=1
    else
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")"
        echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, no fault"
    fi
done
exit "$status"
