#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (no display needed).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install_deps.sh"
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure --timeout 300 "$@"
