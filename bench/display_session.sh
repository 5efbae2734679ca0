# Shared by the start-up scripts: a private Xvfb display and helpers to time
# a program's first window. Source it after setting BUILD (the build folder);
# it sets DISPLAY and cleans up on exit. Needs Xvfb, xdotool and the
# window_shown tool of the build.

command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool" >&2; exit 1; }
[ -x "$BUILD/bench/window_shown" ] || { echo "no $BUILD/bench/window_shown: build first" >&2; exit 1; }

SESSION_WORK=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$SESSION_WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=
end_session() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$SESSION_WORK"
}
trap end_session EXIT INT TERM
for _ in $(seq 200); do [ -s "$SESSION_WORK/display" ] && break; sleep 0.05; done
[ -s "$SESSION_WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$SESSION_WORK/display")
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu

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
# settle, and leaves "milliseconds-to-window idle-rss-kB" in $SESSION_WORK/last.
# Call it directly, not in $(...), so that APP_PID stays known to stop_app.
time_start() {
    "$BUILD/bench/window_shown" "$TITLE" "$@" >"$SESSION_WORK/shown" || true
    read -r ms APP_PID <"$SESSION_WORK/shown"
    sleep 1
    echo "$ms $(rss_kb "$APP_PID")" >"$SESSION_WORK/last"
}
