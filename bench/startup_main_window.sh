#!/bin/sh
# Start of zendrik to its window shown, and its idle resident memory, side by
# side in one run with a bare Qt 6 window program (empty, and with one line of
# text); and zendrik started with an address list of 100000 lines against the
# default one-line list.
#
#   bench/startup_main_window.sh [BUILD_DIR] [RUNS]
#
# Runs on its own Xvfb display. Starts no network traffic.
set -eu

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-7}
PROGRAM_DIR=$BUILD/zendrik
[ -x "$PROGRAM_DIR/zendrik" ] && [ -x "$BUILD/bench/bare_qt_window" ] || { echo "build first (zendrik, bare_qt_window)" >&2; exit 1; }
. "$(dirname "$0")/display_session.sh"

# A fresh copy of the program folder per start, with the list file wanted.
fresh_folder() {
    rm -rf "$SESSION_WORK/run"
    cp -r "$PROGRAM_DIR" "$SESSION_WORK/run"
    case "$1" in
        long-list) awk 'BEGIN { for (i = 0; i < 100000; i++) printf "10.%d.%d.%d\r\n", int(i / 65536) % 256, int(i / 256) % 256, i % 256 }' \
                       >"$SESSION_WORK/run/IPAddressList.txt" ;;
        *) printf '9.9.9.9\r\n' >"$SESSION_WORK/run/IPAddressList.txt" ;;
    esac
    echo "$SESSION_WORK/run"
}

printf '%-26s %12s %12s   (median of %s starts)\n' program start-ms rss-kB "$RUNS"
for configuration in bare-qt-window bare-qt-window-with-text zendrik zendrik-100000-addresses; do
    : >"$SESSION_WORK/times"; : >"$SESSION_WORK/rss"
    for _ in $(seq "$RUNS"); do
        case "$configuration" in
            bare-qt-window) TITLE=Bare; time_start "$BUILD/bench/bare_qt_window" ;;
            bare-qt-window-with-text) TITLE=Bare; time_start "$BUILD/bench/bare_qt_window" --label ;;
            zendrik) folder=$(fresh_folder default); TITLE=Ping; time_start "$folder/zendrik" ;;
            *) folder=$(fresh_folder long-list); TITLE=Ping; time_start "$folder/zendrik" ;;
        esac
        read -r ms kb <"$SESSION_WORK/last"
        echo "$ms" >>"$SESSION_WORK/times"; echo "$kb" >>"$SESSION_WORK/rss"
        stop_app
    done
    eval "ms_$(echo "$configuration" | tr -- '-' '_')=$(median <"$SESSION_WORK/times")"
    eval "kb_$(echo "$configuration" | tr -- '-' '_')=$(median <"$SESSION_WORK/rss")"
    printf '%-26s %12s %12s\n' "$configuration" "$(median <"$SESSION_WORK/times")" "$(median <"$SESSION_WORK/rss")"
done

awk -v zt="$ms_zendrik" -v bt="$ms_bare_qt_window" -v zr="$kb_zendrik" -v br="$kb_bare_qt_window" \
    -v tt="$ms_bare_qt_window_with_text" -v tr="$kb_bare_qt_window_with_text" -v lt="$ms_zendrik_100000_addresses" 'BEGIN {
    printf "zendrik / empty bare Qt window: start %.2fx, memory %.2fx (target: at most 1.30 each)\n", zt / bt, zr / br
    printf "zendrik / bare Qt window with text: start %.2fx, memory %.2fx\n", zt / tt, zr / tr
    printf "100000-line address list adds %d ms to the start (target: under 500 ms)\n", lt - zt
}'
