#!/usr/bin/env bash
# screenshot.sh LUMORATOOL SCREEN_GRAB HANDOUT OUT.png
# Starts LumoraTool on a copy of HANDOUT under Xvfb, saves the screen with its window as OUT.png
# and checks the picture is not blank. The program runs with a home, runtime and data folder of
# its own (editor/testing/under_xvfb.sh), so that it neither meets a running copy nor registers
# itself for the user. Exits 77 (skipped) without xvfb-run, unless CI=true.
set -euo pipefail
app="$1" grab="$2" handout="$3" out="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$handout" "$work/sample_handout.pts"
mkdir -p "$(dirname "$out")"
rm -f "$out"

"$(dirname "$0")/../../testing/under_xvfb.sh" bash -c '
    cd "$(dirname "$1")"
    "$1" "$2" &
    app=$!
    status=0
    "$3" "$4" 60 >"$5" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit "$status"' _ "$app" "$work/sample_handout.pts" "$grab" "$out" "$work/grab.txt"

# A window with a toolbar, page thumbnails and a board shows far more than a few flat colours.
[ -s "$out" ] || { echo "FAIL: no screenshot at $out"; exit 1; }
colours="$(sed -n 's/.*colours=\([0-9]*\).*/\1/p' "$work/grab.txt")"
echo "screenshot: $out ($(cat "$work/grab.txt"))"
[ "${colours:-0}" -ge 16 ] || { echo "FAIL: the screenshot is nearly blank"; exit 1; }
