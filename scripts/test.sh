#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With --sanitize the same
# suite runs on an address- and undefined-behaviour-sanitized build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh "$@"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-sanitize
# Qt keeps some allocations until exit on purpose; leaks are not what this run looks for.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
