#!/usr/bin/env bash
# Kills saves at random moments: for every kind of file the program writes, a child
# process saves two contents in turn until it is killed, KILLS times (1000 unless
# given), and the file must each time be whole, the old or the new one. Prints per kind
# the kills, how often the file was the old or the new one, torn (never), and how often
# the killed save left its temporary file behind (the next save replaces it).
# The test command runs the same test with 50 kills per kind.
#   bash scripts/interrupted-saves.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."

kills="${1:-1000}"
bash scripts/build.sh
start=$(date +%s)
TV82_SAVE_KILLS="$kills" build/bin/tv82_core_tests --gtest_filter='InterruptedSave.*'
echo "$kills kills per kind in $(($(date +%s) - start)) s"
