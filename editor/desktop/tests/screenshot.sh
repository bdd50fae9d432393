#!/usr/bin/env bash
# screenshot.sh LUMORATOOL SCREEN_GRAB HANDOUT OUT.png
# Starts LumoraTool on a copy of HANDOUT under xvfb-run, saves the screen with its window as
# OUT.png and checks the picture is not blank. The program runs with a home, runtime and data
# folder of its own, so that it neither meets a running copy nor registers itself for the user.
# Exits 77 (skipped) without xvfb-run, unless CI=true.
set -euo pipefail
app="$1" grab="$2" handout="$3" out="$4"

if ! command -v xvfb-run >/dev/null; then
  [ "${CI:-}" = "true" ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
  echo "SKIP: xvfb-run is missing (./dev setup installs it)"
  exit 77
fi

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/data" "$home/config" "$home/Documents"
chmod 700 "$home/run"
cp "$handout" "$home/Documents/sample_handout.pts"
mkdir -p "$(dirname "$out")"
rm -f "$out"

# The test may run with the offscreen platform set for the other editor tests: here it is X.
env -u QT_QPA_PLATFORM HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" \
  XDG_CONFIG_HOME="$home/config" \
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    cd "$(dirname "$1")"
    "$1" "$2" &
    app=$!
    status=0
    "$3" "$4" 60 >"$5" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit "$status"' _ "$app" "$home/Documents/sample_handout.pts" "$grab" "$out" "$home/grab.txt"

# A window with a toolbar, page thumbnails and a board shows far more than a few flat colours.
[ -s "$out" ] || { echo "FAIL: no screenshot at $out"; exit 1; }
colours="$(sed -n 's/.*colours=\([0-9]*\).*/\1/p' "$home/grab.txt")"
echo "screenshot: $out ($(cat "$home/grab.txt"))"
[ "${colours:-0}" -ge 16 ] || { echo "FAIL: the screenshot is nearly blank"; exit 1; }
