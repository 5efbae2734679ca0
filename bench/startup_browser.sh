#!/bin/sh
# Start-up of the main window with the browser engine kept out of it, side by side
# with the same program without the engine module and with the engine loaded at
# start (as if linked in); then the time from Help > Tech Support to the help
# page's title in the browser window's caption.
#
#   bench/startup_browser.sh [BUILD_DIR] [RUNS]
#
# Runs on its own Xvfb display. Starts no network traffic.
set -eu

BUILD=${1:-build}
RUNS=${2:-5}
PROGRAM_DIR=$BUILD/zendrik
[ -x "$PROGRAM_DIR/zendrik" ] || { echo "no $PROGRAM_DIR/zendrik: build first" >&2; exit 1; }
BUILD=$(cd "$BUILD" && pwd)
PROGRAM_DIR=$BUILD/zendrik
. "$(dirname "$0")/display_session.sh"
WORK=$SESSION_WORK

# A fresh copy of the program folder per run, so its files start from nothing.
fresh_folder() {
    rm -rf "$WORK/run"
    cp -r "$PROGRAM_DIR" "$WORK/run"
    [ "$1" = without-module ] && rm -f "$WORK/run/libzendrik_webbrowser.so"
    echo "$WORK/run"
}

# One start: leaves the program running as APP_PID and "milliseconds-to-window rss-kB"
# in $WORK/last.
start_once() {
    folder=$(fresh_folder "$1")
    preload=
    [ "$1" = engine-at-start ] && preload=$(ldconfig -p | awk '/libQt6WebEngineWidgets.so.6 / { print $NF; exit }')
    TITLE=Ping
    if [ -n "$preload" ]; then time_start env LD_PRELOAD="$preload" "$folder/zendrik"; else time_start "$folder/zendrik"; fi
}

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
