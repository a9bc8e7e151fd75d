#!/usr/bin/env bash
# Builds the program and shows it working on the simulated instrument: with a display,
# the window; without one, the demo setup run headless ("tv82 run") into a temporary
# folder with settings of its own, so the user's settings and folders are left alone; the
# run joins the results archive in that folder, and "tv82 archive" lists and verifies it.
# "scripts/run.sh enhanced" runs the enhanced demo instead, on the demo CDN's data file.
set -euo pipefail
cd "$(dirname "$0")/.."

demo=demo
if [ "${1:-}" = "enhanced" ]; then
    demo=enhanced
elif [ -n "${1:-}" ]; then
    echo "usage: bash scripts/run.sh [enhanced]" >&2
    exit 2
fi

bash scripts/build.sh

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/tv82
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/tv82-demo.XXXXXX")
mkdir -p "$out/results" "$out/data"
printf '[Data]\r\nresultspath=%s/results/\r\nuserdatapath=%s/data/\r\n' "$out" "$out" >"$out/TV82.INI"
# The enhanced demo's CDN, as "Load New Enhanced CDN Calibration File" installs it.
cp scripts/demo/E8201-0042.txt "$out/data/"

status=0
# The run as the archive holds it: the list, the results file known and unchanged, the
# whole archive verified.
show_archive() {
    echo
    echo "The results archive ($out/data/Results Archive.db):"
    build/bin/tv82 archive list --settings "$out/TV82.INI" &&
        build/bin/tv82 archive verify --settings "$out/TV82.INI" "$1" &&
        build/bin/tv82 archive verify --settings "$out/TV82.INI" || {
        local archived=$?
        [ "$status" -ne 0 ] || status=$archived
    }
}

if [ "$demo" = enhanced ]; then
    echo "No display: running scripts/demo/enhanced.STP headless (enhanced test, about 25 s)."
    build/bin/tv82 run --setup scripts/demo/enhanced.STP --settings "$out/TV82.INI" \
        --results "$out/results/enhanced.RF" --log "$out/traffic.log" || status=$?
    echo "Exit status: $status"
    echo "Results file: $out/results/enhanced.RF; instrument traffic: $out/traffic.log"
    show_archive "$out/results/enhanced.RF"
    exit "$status"
fi
echo "No display: running scripts/demo/demo.STP headless (pre-scan and test, about 25 s)."
build/bin/tv82 run --setup scripts/demo/demo.STP --settings "$out/TV82.INI" \
    --results "$out/results/demo.RF" --save-prescan "$out/results/demo.PSC" \
    --log "$out/traffic.log" || status=$?
echo "Exit status: $status"
echo "Results file: $out/results/demo.RF"
echo "Pre-scan file: $out/results/demo.PSC; instrument traffic: $out/traffic.log"
show_archive "$out/results/demo.RF"
exit "$status"
