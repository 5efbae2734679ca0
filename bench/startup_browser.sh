#!/bin/sh
# Start-up of the main window with the browser engine kept out of it, side by side
# with the same program without the engine module and with the engine loaded at
# start (as if linked in); then the time from Help > Tech Support to the help
# page's title in the browser window's caption.
#
#   bench/startup_browser.sh [BUILD_DIR] [RUNS]
#
# Runs on its own Xvfb display; needs Xvfb and xdotool. Starts no network traffic.
set -eu

BUILD=${1:-build}
RUNS=${2:-5}
PROGRAM_DIR=$BUILD/zendrik
[ -x "$PROGRAM_DIR/zendrik" ] || { echo "no $PROGRAM_DIR/zendrik: build first" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 1; }

WORK=$(mktemp -d)
DISPLAY_NUMBER=97
while [ -e /tmp/.X11-unix/X$DISPLAY_NUMBER ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
Xvfb :$DISPLAY_NUMBER -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
export DISPLAY=:$DISPLAY_NUMBER
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits for a visible window whose title matches; prints its id.
wait_window() {
    for _ in $(seq 1500); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.01
    done
    return 1
}

rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

# A fresh copy of the program folder per run, so its files start from nothing.
fresh_folder() {
    rm -rf "$WORK/run"
    cp -r "$PROGRAM_DIR" "$WORK/run"
    [ "$1" = without-module ] && rm -f "$WORK/run/libzendrik_webbrowser.so"
    echo "$WORK/run"
}

# One start: leaves the program running as APP_PID and "milliseconds-to-window rss-kB"
# in $WORK/last. Runs in this shell (not in $(...)), so that APP_PID stays known.
start_once() {
    folder=$(fresh_folder "$1")
    preload=
    [ "$1" = engine-at-start ] && preload=$(ldconfig -p | awk '/libQt6WebEngineWidgets.so.6 / { print $NF; exit }')
    t0=$(now_ms)
    LD_PRELOAD=$preload "$folder/zendrik" >/dev/null 2>&1 &
    APP_PID=$!
    wait_window '^Ping$' >/dev/null
    t1=$(now_ms)
    sleep 1
    echo "$((t1 - t0)) $(rss_kb "$APP_PID")" >"$WORK/last"
}

stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; APP_PID=; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start to warm the file cache, not counted.
start_once shipped
stop_app

printf '%-18s %12s %12s   (median of %s starts)\n' configuration start-ms rss-kB "$RUNS"
for configuration in shipped without-module engine-at-start; do
    : >"$WORK/times"; : >"$WORK/rss"
    for _ in $(seq "$RUNS"); do
        start_once "$configuration"
        read -r ms kb <"$WORK/last"
        echo "$ms" >>"$WORK/times"; echo "$kb" >>"$WORK/rss"
        stop_app
    done
    printf '%-18s %12s %12s\n' "$configuration" "$(median <"$WORK/times")" "$(median <"$WORK/rss")"
done

# Help > Tech Support: from the menu keys to the page's title in the caption.
: >"$WORK/open"; : >"$WORK/after"
for _ in $(seq "$RUNS"); do
    start_once shipped
    # No window manager here: give the main window the keyboard directly.
    xdotool windowfocus --sync "$(wait_window '^Ping$')"
    t0=$(now_ms)
    xdotool key alt+h Down Return
    wait_window '^Zendrik Tech Support$' >/dev/null
    t1=$(now_ms)
    echo "$((t1 - t0))" >>"$WORK/open"
    sleep 1
    rss_kb "$APP_PID" >>"$WORK/after"
    stop_app
done
echo "Tech Support to the page's title: $(median <"$WORK/open") ms (first open, engine start included);" \
     "main process then $(median <"$WORK/after") kB RSS"
