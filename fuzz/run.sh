#!/bin/sh
# Runs every fuzz target for a number of seconds, all at once, each on its
# seed corpus in fuzz/corpus/<name> (only read) and a growing corpus of its
# own in the work directory. A finding is saved there as an artifact, its
# report shown, and the run fails.
#   fuzz/run.sh <directory of the fuzz targets> <seconds> <work directory>
set -eu
bin=$1
seconds=$2
work=$3
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"
mkdir -p "$work/artifacts"

pids=""
for target in "$bin"/fuzz_*; do
    name=${target##*/fuzz_}
    mkdir -p "$work/corpus/$name"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/$name-" "$work/corpus/$name" "$seeds/$name" \
        >"$work/$name.log" 2>&1 &
    pids="$pids $!:$name"
done

failed=""
for entry in $pids; do
    if wait "${entry%%:*}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/${entry#*:}.log")
        echo "fuzz ${entry#*:}: ${runs:-?} inputs, no finding"
    else
        failed="$failed ${entry#*:}"
        echo "fuzz ${entry#*:}: FINDING (log $work/${entry#*:}.log)"
        grep -E -A12 "ERROR|runtime error|deadly signal" "$work/${entry#*:}.log" | head -40 || true
    fi
done
[ -z "$failed" ] || { echo "fuzz targets with findings:$failed"; exit 1; }
