#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With --sanitize the same
# suite runs on an address- and undefined-behaviour-sanitized build. Then every fuzz
# target runs a few seconds from its seeds (scripts/fuzz.sh --smoke, built with clang
# into build-fuzz/); scripts/fuzz.sh SECONDS runs a real campaign.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh "$@"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
# Qt keeps some allocations until exit on purpose; leaks are not what this run looks for
# (they are in the fuzz targets', which hold no Qt).
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
bash scripts/fuzz.sh --smoke
