#!/usr/bin/env bash
# A long run of the window with the diagnostics log on: the real windows and clock, the
# simulated instrument, conventional tests one after the other for MINUTES (20 unless
# given), each of POINTS points (200) with a DWELL of seconds (1). Prints the resident
# memory of the process at the start and every minute, with the points run and the log
# lines written. Without a display it runs under xvfb-run.
#   bash scripts/soak.sh [MINUTES] [POINTS] [DWELL]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if command -v xvfb-run >/dev/null; then
        run=(xvfb-run -a -s "-screen 0 1280x1024x24")
    else
        export QT_QPA_PLATFORM=offscreen
    fi
fi
"${run[@]}" build/bin/tv82_soak_window "${1:-20}" "${2:-200}" "${3:-1}"
