#!/usr/bin/env bash
# Builds the program and runs every benchmark registered in bench/CMakeLists.txt, one
# after the other, then prints each figure beside its target as a ratio measured in the
# same run. Without a display, the benchmarks run under xvfb-run (the start-up is then
# measured on a real X server). Takes about a minute. Exit status 1 when a benchmark
# failed to run; a missed target is reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
list=build/bench/benchmarks.list
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

failed=0
while read -r name arguments; do
    [ -n "$name" ] || continue
    echo "== $name $arguments"
    # shellcheck disable=SC2086 # the arguments are words
    if ! "${run[@]}" "build/bin/$name" $arguments | tee -a "$figures" | grep -v '^FIGURE'; then
        echo "$name failed" >&2
        failed=1
    fi
    echo
done <"$list"

echo "== figures (ratio = value / reference; the target is met at or below the limit)"
grep '^FIGURE' "$figures" | awk -F'\t' '
    {
        ratio = $5 != 0 ? $3 / $5 : 0
        verdict = ratio <= $7 ? "met" : "MISSED"
        printf "%-44s %10.4g %-4s  %-16s %10.4g %-4s  ratio %7.3f  limit %5.2f  %s\n", \
               $2, $3, $4, $6, $5, $4, ratio, $7, verdict
    }'
exit "$failed"
