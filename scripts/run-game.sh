#!/usr/bin/env bash
# Starts the game: in a desktop window where there is a display, headless otherwise.
set -euo pipefail
exe="$1"; shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
else
  exec "$exe" --headless "$@"
fi
