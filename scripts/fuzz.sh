#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz"), replays their seed corpora, then fuzzes each target
# for SECONDS (default 60). New inputs go to build/fuzz/corpus/, never into the committed seeds; an input that
# breaks a property or trips a sanitizer is saved under build/fuzz/findings/ and makes this script fail.
#   scripts/fuzz.sh [SECONDS-PER-TARGET]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 [SECONDS-PER-TARGET]" >&2
    exit 2
fi
targets=(wholetext numberformat entrycheck)
# Targets run side by side, one per core (at most all three at once).
jobs=$(nproc)
[ "$jobs" -gt ${#targets[@]} ] && jobs=${#targets[@]}

# Configure, build and replay the seeds: the "fuzz" workflow.
cmake --workflow --preset fuzz

build=build/fuzz
rm -rf "$build/findings"
mkdir -p "$build/findings" "$build/fuzz-logs"

run_target() {
    local target=$1
    local work="$build/corpus/$target"
    mkdir -p "$work"
    # The first folder takes the new inputs; the committed seeds are only read.
    rm -f "$build/fuzz-logs/$target.rc"
    set +e
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=64 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -dict=tests/fuzz/numbers.dict -artifact_prefix="$build/findings/$target-" \
        "$work" "tests/fuzz/corpus/$target" >"$build/fuzz-logs/$target.log" 2>&1
    echo $? >"$build/fuzz-logs/$target.rc"
}

running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
    log="$build/fuzz-logs/$target.log"
    if [ "$(cat "$build/fuzz-logs/$target.rc" 2>/dev/null)" = 0 ]; then
        result=ok
    else
        result=FINDING
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    printf 'fuzz: %-14s %s  %s runs, %s exec/s\n' "$target" "$result" "${runs:-?}" "${rate:-?}"
    if [ "$result" != ok ]; then
        grep -E -A1 'PROPERTY BROKEN' "$log" | head -2 | sed 's/^/    /'
        grep -E '^==[0-9]+==ERROR|^SUMMARY|Test unit written|^artifact_prefix' "$log" | head -6 | sed 's/^/    /'
        echo "    full log: $log"
    fi
done
exit "$status"
