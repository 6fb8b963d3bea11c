#!/usr/bin/env bash
# Starts Morvane on a virtual X display and looks for its 1280 x 800 top-level window.
set -euo pipefail
program=$1
export XDG_DATA_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$0" & pid=$!
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Morvane\".*1280x800"; then
      kill $pid; wait $pid 2>/dev/null; exit 0
    fi
    sleep 0.2
  done
  xwininfo -root -tree >&2 || true
  kill $pid 2>/dev/null; exit 1' "$program"
