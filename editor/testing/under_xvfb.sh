#!/usr/bin/env bash
# under_xvfb.sh PROGRAM [ARGS...]: runs PROGRAM on a fresh Xvfb screen (1600 x 1000) with the X
# platform (the other editor tests run offscreen), with a home, runtime, data and settings folder
# of its own.
# Exits 77 (skipped) without xvfb-run, unless CI=true.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  [ "${CI:-}" = "true" ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
  echo "SKIP: xvfb-run is missing (./dev setup installs it)"
  exit 77
fi
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run"
chmod 700 "$home/run"
env QT_QPA_PLATFORM=xcb HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" \
  XDG_CONFIG_HOME="$home/config" xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
