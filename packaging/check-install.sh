#!/usr/bin/env bash
# Installs the build into a temporary folder, as the package lays it out, and checks
# that the installed program finds its adapter library and its window library, answers
# without a display,
# and that its desktop entry, metadata and man pages pass the checkers installed here
# (each check is skipped when its tool is missing). No root needed.
# Usage: check-install.sh BUILD_FOLDER
set -euo pipefail

build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/tv82-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
program=$root/usr/bin/tv82

# Without a display: the usage of the runner, not the toolkit's abort.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >/dev/null 2>"$root/err" || status=$?
[ "$status" -eq 2 ] || fail "tv82 without a display exits $status, not 2"
grep -q "tv82 run --setup" "$root/err" || fail "tv82 without a display does not say how to run headless"
"$program" --version | grep -q '^tv82 1\.29' || fail "tv82 --version"

# The installed adapter library is found (the simulated adapter here has no device).
mkdir -p "$root/work/results" "$root/work/data"
printf '[Data]\r\nresultspath=%s/\r\nuserdatapath=%s/\r\n' "$root/work/results" "$root/work/data" >"$root/work/TV82.INI"
printf 'device.0 = none\n' >"$root/work/none.profile"
status=0
env -u TV82_ADAPTER_LIBRARY TV82_SIM_PROFILE="$root/work/none.profile" \
    "$program" run --setup "$share/tv82/demo/demo.STP" --settings "$root/work/TV82.INI" \
    >/dev/null 2>"$root/err" || status=$?
if grep -q "adapter library" "$root/err"; then fail "$(cat "$root/err")"; fi
[ "$status" -eq 3 ] || fail "tv82 run without a device exits $status, not 3: $(cat "$root/err")"
grep -q "error: Connection Error" "$root/err" || fail "no Connection Error: $(cat "$root/err")"

# The program itself needs no toolkit: the window library, installed beside the adapter
# library, is loaded when the window opens. Started without a display server and ended
# by SIGTERM (held back until the window can hear it), the window ends cleanly; without
# its library it would have ended at once with status 2.
if command -v readelf >/dev/null; then
    if readelf -d "$program" | grep -q 'NEEDED.*libQt'; then fail "tv82 itself needs the Qt libraries"; fi
fi
mkdir -p "$root/home/run"
chmod 700 "$root/home/run"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u TV82_ADAPTER_LIBRARY QT_QPA_PLATFORM=offscreen \
    HOME="$root/home" XDG_CONFIG_HOME="$root/home/config" XDG_RUNTIME_DIR="$root/home/run" \
    TV82_SIM_PROFILE="$root/work/none.profile" \
    timeout --preserve-status -s TERM 1 "$program" >/dev/null 2>"$root/err" || status=$?
if grep -q "window library" "$root/err"; then fail "$(cat "$root/err")"; fi
[ "$status" -eq 0 ] || fail "the installed window did not end cleanly on SIGTERM (status $status): $(cat "$root/err")"

# The operator's manual where the program looks for it, beside its bin/ folder.
[ -f "$share/tv82/manual/index.html" ] || fail "no operator's manual in share/tv82/manual"

desktop=$share/applications/com.corvane.tv82.desktop
metainfo=$share/metainfo/com.corvane.tv82.metainfo.xml
[ -f "$share/icons/hicolor/48x48/apps/com.corvane.tv82.png" ] || fail "no 48x48 icon"
[ -f "$share/icons/hicolor/scalable/apps/com.corvane.tv82.svg" ] || fail "no scalable icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null; fi
if command -v groff >/dev/null; then
    for page in tv82 tv82-run; do
        zcat "$share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>"$root/err"
        [ ! -s "$root/err" ] || fail "$page.1: $(cat "$root/err")"
    done
fi
echo "check-install: installed layout, manual, desktop entry, metadata and man pages are sound"
