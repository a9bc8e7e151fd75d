#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang into build-fuzz/ and runs every one of them.
#
#   bash scripts/fuzz.sh [SECONDS]   a campaign: each target for SECONDS (default 60), on
#                                    its corpus in build-fuzz/corpus/<target>, which grows
#                                    from campaign to campaign
#   bash scripts/fuzz.sh --smoke     each target a few seconds, from its seeds and the
#                                    inputs of faults found before (the test command's run)
#
# Prints, per target, the inputs executed, the time, libFuzzer's coverage figures (cov:
# code edges reached, ft: features) and the findings. A finding's input is kept in
# build-fuzz/findings/<target>/; run it again with build-fuzz/bin/fuzz_<target> FILE.
# Exit status 1 when a target found something (or did not run), 2 for bad arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=0
seconds=60
case "${1:-}" in
    --smoke) smoke=1; seconds=3 ;;
    "") ;;
    *[!0-9]* | 0)
        echo "usage: bash scripts/fuzz.sh [SECONDS | --smoke]" >&2
        exit 2 ;;
    *) seconds=$1 ;;
esac

bash scripts/install-deps.sh
dir=build-fuzz
CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DTV82_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)"

# The real files each target starts from: its seeds, the demo files where they fit, and
# the inputs that found faults before (kept so that they are tried again every time).
seeds_of() {
    local target=$1
    local folders=()
    [ -d "fuzz/seeds/$target" ] && folders+=("fuzz/seeds/$target")
    case "$target" in
        setup_file | cdn_file) folders+=(scripts/demo) ;;
        settings_save) folders+=(fuzz/seeds/settings_file) ;;
    esac
    [ -d "fuzz/regressions/$target" ] && folders+=("fuzz/regressions/$target")
    printf '%s\n' "${folders[@]}"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
found=0
printf '%-18s %10s %6s %7s %7s %7s  %s\n' target executions time cov ft corpus findings
for binary in "$dir"/bin/fuzz_*; do
    target=${binary##*/fuzz_}
    if [ "$smoke" = 1 ]; then
        corpus="$work/corpus-$target"
    else
        corpus="$dir/corpus/$target"
    fi
    findings="$dir/findings/$target"
    mkdir -p "$corpus" "$findings"
    mapfile -t seeds < <(seeds_of "$target")
    log="$work/$target.log"
    started=$(date +%s)
    status=0
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
    elapsed=$(( $(date +%s) - started ))
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    last=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    verdict=none
    if [ "$status" != 0 ]; then
        found=1
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
        reason=$(grep -m1 -E 'FINDING:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log" ||
                 echo "exit status $status")
        verdict="FOUND: ${reason} -> ${artifact:-no input written}"
    fi
    printf '%-18s %10s %5ss %7s %7s %7s  %s\n' "$target" "${executions:-?}" "$elapsed" "${cov:-?}" "${ft:-?}" \
        "${corp:-?}" "$verdict"
done
exit "$found"
