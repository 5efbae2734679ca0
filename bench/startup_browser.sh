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

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-5}
PROGRAM_DIR=$BUILD/zendrik
[ -x "$PROGRAM_DIR/zendrik" ] || { echo "no $PROGRAM_DIR/zendrik: build first" >&2; exit 1; }
. "$(dirname "$0")/display_session.sh"

# A fresh copy of the program folder per run, so its files start from nothing.
fresh_folder() {
    rm -rf "$SESSION_WORK/run"
    cp -r "$PROGRAM_DIR" "$SESSION_WORK/run"
    [ "$1" = without-module ] && rm -f "$SESSION_WORK/run/libzendrik_webbrowser.so"
    echo "$SESSION_WORK/run"
}

# One start: leaves the program running as APP_PID and "milliseconds-to-window rss-kB"
# in $SESSION_WORK/last.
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
    : >"$SESSION_WORK/times"; : >"$SESSION_WORK/rss"
    for _ in $(seq "$RUNS"); do
        start_once "$configuration"
        read -r ms kb <"$SESSION_WORK/last"
        echo "$ms" >>"$SESSION_WORK/times"; echo "$kb" >>"$SESSION_WORK/rss"
        stop_app
    done
    printf '%-18s %12s %12s\n' "$configuration" "$(median <"$SESSION_WORK/times")" "$(median <"$SESSION_WORK/rss")"
done

# Help > Tech Support: from the menu keys to the page's title in the caption.
: >"$SESSION_WORK/open"; : >"$SESSION_WORK/after"
for _ in $(seq "$RUNS"); do
    start_once shipped
    # No window manager here: give the main window the keyboard directly.
    xdotool windowfocus --sync "$(wait_window '^Ping$')"
    t0=$(now_ms)
    xdotool key alt+h Down Return
    wait_window '^Zendrik Tech Support$' >/dev/null
    t1=$(now_ms)
    echo "$((t1 - t0))" >>"$SESSION_WORK/open"
    sleep 1
    rss_kb "$APP_PID" >>"$SESSION_WORK/after"
    stop_app
done
echo "Tech Support to the page's title: $(median <"$SESSION_WORK/open") ms (first open, engine start included);" \
     "main process then $(median <"$SESSION_WORK/after") kB RSS"
