#!/usr/bin/env bash
# Builds the program and measures a short conventional test on the real clock against
# the simulated instrument: CPU share while waiting, and wall time against the waits the
# run prescribes. Arguments: [points] [dwell seconds] (default 5 points of 2 s).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
build/bin/tv82_measure_run "$@"
