#!/usr/bin/env bash
# Builds the program and measures the display: the median time of RedrawDisplays with
# 2000 points and every trace on beside a naive redraw, then the CPU share of the window
# during a conventional test whose graph grows (under a virtual X server when there is
# no display). Arguments for the window run: [points] [dwell seconds] (default 10 of 2 s).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build/bin/tv82_measure_graph
if [ -n "${DISPLAY:-}" ]; then
    build/bin/tv82_measure_window "$@"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/tv82_measure_window "$@"
fi
