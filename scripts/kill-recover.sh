#!/usr/bin/env bash
# A run killed mid-way and recovered: "tv82 run" of the demo setup on the simulated
# instrument, killed with SIGKILL once its test has recorded some points, then
# "tv82 recover" writes what the journal kept. Prints the points the runner reported
# before the kill and the rows of the recovered file; exit status 1 when a reported
# point is missing from it. All in a temporary folder with settings of its own.
#
#   bash scripts/kill-recover.sh [POINTS]   kill once POINTS points are journaled (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

points=${1:-5}
program=build/bin/tv82
[ -x "$program" ] || bash scripts/build.sh >/dev/null

out=$(mktemp -d "${TMPDIR:-/tmp}/tv82-kill.XXXXXX")
mkdir -p "$out/results" "$out/data" "$out/runtime"
printf '[Data]\r\nresultspath=%s/results/\r\nuserdatapath=%s/data/\r\n' "$out" "$out" >"$out/TV82.INI"
journal="$out/data/Unsaved Results.journal"

# Journaled points: the distinct point numbers of the journal's point lines.
journaled() { { grep -a '^R,' "${1:-$journal}" 2>/dev/null || true; } | cut -d, -f2 | sort -un | wc -l; }

# The demo setup swept on to 20 MHz: nine points.
sed '7s/.*/  20.000\r/' scripts/demo/demo.STP >"$out/sweep.STP"
XDG_RUNTIME_DIR="$out/runtime" stdbuf -oL "$program" run --setup "$out/sweep.STP" --settings "$out/TV82.INI" \
    --results "$out/results/never.RF" >"$out/stdout.txt" 2>"$out/stderr.txt" &
runner=$!
while kill -0 "$runner" 2>/dev/null && [ "$(journaled)" -lt "$points" ]; do sleep 0.05; done
kill -KILL "$runner" 2>/dev/null || { echo "the run ended before $points points were journaled" >&2; exit 1; }
{ wait "$runner"; } 2>/dev/null || true
cp "$journal" "$out/journal-at-kill"
cp "$out/data/Unsaved Pre-Scan.journal" "$out/prescan-journal-at-kill"

reported=$(grep -c '^point ' "$out/stdout.txt" || true)
status=0
XDG_RUNTIME_DIR="$out/runtime" "$program" recover --settings "$out/TV82.INI" --output "$out/recovered.RF" || status=$?
# The rows follow the column header, the line after "finish".
rows=$(awk '/^finish\r?$/ {header = NR + 1} header && NR > header' "$out/recovered.RF" 2>/dev/null | wc -l)
echo "killed after $(journaled "$out/journal-at-kill") journaled points; the runner had reported $reported"
echo "tv82 recover: exit status $status; $out/recovered.RF holds $rows rows"
[ ! -f "$journal" ] || echo "the journal is still there" >&2
# Every reported point is in the file, each row as the runner reported its frequency.
missing=0
while read -r _ n frequency _; do
    row=$(awk -v n="$n" '/^finish\r?$/ {header = NR + 1} header && NR == header + n' "$out/recovered.RF")
    printf -v want '%8.2f' "$frequency"
    [ "${row%%,*}" = "$want" ] || { echo "point $n ($frequency MHz) is missing: row \"$row\"" >&2; missing=1; }
done < <(grep '^point ' "$out/stdout.txt")
echo "folder: $out"
[ "$status" = 0 ] && [ "$missing" = 0 ] && [ "$rows" -ge "$reported" ]
