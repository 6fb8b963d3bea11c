#!/usr/bin/env bash
# Starts Morvane on a virtual X display and looks for its top-level window: 1280 wide and
# 800 high below its menu bar, which adds a little height. A start under a sanitizer on a
# busy machine can take a while, and a start on a loaded machine has been seen to show no
# window at all, so it tries three starts of twenty seconds each.
set -euo pipefail
program=$1
export XDG_DATA_HOME=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  for attempt in 1 2 3; do
    "$0" & pid=$!
    for _ in $(seq 1 100); do
      if xwininfo -root -tree 2>/dev/null | grep -qE "\"Morvane\".*1280x8(0[1-9]|[1-9][0-9])"; then
        kill $pid; wait $pid 2>/dev/null; exit 0
      fi
      sleep 0.2
    done
    echo "attempt $attempt: no window after 20 s" >&2
    xwininfo -root -tree >&2 || true
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  done
  exit 1' "$program"
