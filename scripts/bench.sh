#!/usr/bin/env bash
# Builds the program and runs every benchmark registered in bench/CMakeLists.txt, one
# after the other, a few rounds on the machine as it is ("quiet") and as many with a busy
# loop on every processor ("loaded"); then prints each figure per condition as min /
# median / max of its rounds, beside its target (a ratio measured in the same run) and
# the baselines and floors measured with it (scripts/bench-table.py). Without a display,
# the benchmarks run under xvfb-run (the start-up is then measured on a real X server).
# Exit status 1 when a benchmark failed to run; a missed target is reported, not an error.
#
#   bash scripts/bench.sh [--rounds N] [--quiet-only] [--build-dir DIR] [NAME...]
#
# --rounds: rounds per condition (3); --quiet-only: no loaded rounds; --build-dir: the
# benchmarks of a build made elsewhere, not built here; NAME: only the benchmarks whose
# name holds one of these words.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
loaded=1
build=build
wanted=()
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --quiet-only) loaded=0; shift ;;
        --build-dir) build=$2; shift 2 ;;
        *) wanted+=("$1"); shift ;;
    esac
done
[ "$build" != build ] || bash scripts/build.sh
list=$build/bench/benchmarks.list
figures=$(mktemp)
busy=()
stop_load() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    busy=()
}
trap 'stop_load; rm -f "$figures"' EXIT

run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

chosen() {
    [ ${#wanted[@]} -eq 0 ] && return 0
    for word in "${wanted[@]}"; do [[ "$1" == *"$word"* ]] && return 0; done
    return 1
}

failed=0
run_all() {
    local condition=$1
    for round in $(seq "$rounds"); do
        while read -r name arguments; do
            [ -n "$name" ] && chosen "$name" || continue
            echo "== $name $arguments ($condition, round $round; load $(cut -d' ' -f1-3 /proc/loadavg))"
            # shellcheck disable=SC2086 # the arguments are words
            if ! "${run[@]}" "$build/bin/$name" $arguments >"$figures.out"; then
                echo "$name failed" >&2
                failed=1
            fi
            grep -v -e '^FIGURE' -e '^BESIDE' "$figures.out" || true
            grep -e '^FIGURE' -e '^BESIDE' "$figures.out" | sed "s/^/$condition $round /" >>"$figures" || true
            echo
        done <"$list"
    done
    rm -f "$figures.out"
}

run_all quiet
if [ "$loaded" = 1 ]; then
    for _ in $(seq "$(nproc)"); do
        (while :; do :; done) &
        busy+=($!)
    done
    run_all loaded
    stop_load
fi

echo "== figures: min / median / max of the rounds; the verdict on the median"
python3 scripts/bench-table.py <"$figures"
exit "$failed"
