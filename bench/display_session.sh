# Shared by the start-up scripts: a private Xvfb display and helpers to time
# a program's first window. Source it after setting BUILD (the build folder);
# it sets DISPLAY and cleans up on exit. Needs Xvfb, xdotool and the
# window_shown tool of the build.

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 1; }
[ -x "$BUILD/bench/window_shown" ] || { echo "no $BUILD/bench/window_shown: build first" >&2; exit 1; }

SESSION_WORK=$(mktemp -d)
DISPLAY_NUMBER=97
while [ -e /tmp/.X11-unix/X$DISPLAY_NUMBER ]; do DISPLAY_NUMBER=$((DISPLAY_NUMBER + 1)); done
Xvfb :$DISPLAY_NUMBER -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=
end_session() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$SESSION_WORK"
}
trap end_session EXIT INT TERM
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

stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; APP_PID=; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts "$@" as APP_PID, waits for its window titled exactly $TITLE, lets it
# settle, and prints "milliseconds-to-window idle-rss-kB".
time_start() {
    set -- $("$BUILD/bench/window_shown" "$TITLE" "$@" 2>/dev/null)
    APP_PID=$2
    sleep 1
    echo "$1 $(rss_kb "$APP_PID")"
}
