#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zendrik.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install_deps.sh"
"$top/scripts/build.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
Zendrik is built ($top/build/zendrik/zendrik), but this session has no display to show its window.
Start it from a desktop session, or on a virtual display:
    xvfb-run -a -s "-screen 0 1280x1024x24" $top/build/zendrik/zendrik
MSG
  exit 1
fi
exec "$top/build/zendrik/zendrik"
