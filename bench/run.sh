#!/usr/bin/env bash
# The benchmark: the game beside a minimal Qt program that shows one empty window of the
# same size, on one Xvfb, and the game's timer ticks counted in-process. Prints one table.
#
# Start-up is measured from outside: Xvfb is given -fbdir, so its screen is a file that
# it writes as it draws; orvelt_bench_screen takes the time just before it starts the
# program and polls that file every millisecond until most of the window's area differs
# from the screen as it was before: the first frame has been painted and reached the server.
#
# Builds into build/ through scripts/setup.sh, which installs what is missing; with
# BENCH_BUILD_DIR set it builds there instead and installs nothing.

# Read in whole before it runs, so that an edit to this file during a run cannot change it.
{
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

span=10        # seconds each CPU figure and each tick count covers
settle=1       # seconds left to start-up before anything is counted
startups=9     # start-ups of each program, taken in turn; the table gives the median
bench_packages=(xvfb xdotool)

if [ -n "${BENCH_BUILD_DIR:-}" ]; then
    build="$BENCH_BUILD_DIR"
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DORVELT_BUILD_BENCH=ON
    cmake --build "$build" --target orvelt orvelt_bench_minimal orvelt_bench_ticks orvelt_bench_screen
else
    EXTRA_PACKAGES="${bench_packages[*]} ${EXTRA_PACKAGES:-}" \
        CMAKE_EXTRA_ARGS="-DORVELT_BUILD_BENCH=ON ${CMAKE_EXTRA_ARGS:-}" source "$top/scripts/setup.sh"
    build="$top/build"
fi
game="$build/orvelt"
minimal="$build/bench/orvelt_bench_minimal"
ticks="$build/bench/orvelt_bench_ticks"
screen_tool="$build/bench/orvelt_bench_screen"

# The main window's client area; the menu bar's height is what the window has beyond it.
client_width=387
client_height=284
# Most of the client area: a first frame has painted at least this much of the window.
painted_pixels=$((client_width * client_height * 8 / 10))

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -fbdir "$work" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
screen_file="$work/Xvfb_screen0"

# Starts a program as the game is run (a fresh folder with the delivered score file, a
# lock folder of its own) and waits for its first frame. Sets pid, watcher and first_frame.
launch() {
    local dir
    dir="$(mktemp -d "$work/run.XXXXXX")"
    mkdir -m 700 "$dir/runtime"
    cp "$top/assets/OVsys.ini" "$dir/"
    (cd "$dir" && XDG_RUNTIME_DIR="$dir/runtime" exec "$screen_tool" "$screen_file" \
        first-frame "$painted_pixels" -- "$@" >"$dir/watch" 2>"$dir/errors") &
    watcher=$!
    for _ in $(seq 300); do
        grep -q '^first-frame' "$dir/watch" 2>/dev/null && break
        sleep 0.1
    done
    pid="$(awk '$1 == "pid" { print $2 }' "$dir/watch")"
    first_frame="$(awk '$1 == "first-frame" { print $2 }' "$dir/watch")"
    if [ -z "$first_frame" ] || [ "$first_frame" = "-1.0" ]; then
        cat "$dir/errors" >&2
        echo "$1 showed no frame" >&2
        exit 1
    fi
}

finish() {
    kill "$pid" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

# Per cent of one core that the process used over the span.
cpu_over_span() {
    local ticks_before ticks_after start end
    ticks_before="$(cpu_ticks "$1")"
    start="$(now_ns)"
    sleep "$span"
    ticks_after="$(cpu_ticks "$1")"
    end="$(now_ns)"
    awk -v t="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" -v ns="$((end - start))" \
        'BEGIN { printf "%.2f", 100 * t / hz / (ns / 1e9) }'
}

peak_mib() { awk '$1 == "VmHWM:" { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Measuring the game at rest and spinning..." >&2
game_startups=()
launch "$game"
game_startups+=("$first_frame")
window="$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")" # sets X, Y, WIDTH and HEIGHT
# The band of the window that holds the three reels and nothing else that moves.
reels=("$((X + 47))" "$((Y + HEIGHT - client_height + 103))" 200 100)
sleep "$settle"
[ "$("$screen_tool" "$screen_file" changes "${reels[@]}" 300)" = still ] \
    || { echo "the reels turn at rest" >&2; exit 1; }
game_rest_cpu="$(cpu_over_span "$pid")"
xdotool windowfocus --sync "$window" key ctrl+s
[ "$("$screen_tool" "$screen_file" changes "${reels[@]}" 300)" = changing ] \
    || { echo "Ctrl+S did not set the reels turning" >&2; exit 1; }
game_spin_cpu="$(cpu_over_span "$pid")"
game_peak="$(peak_mib "$pid")"
finish

echo "Measuring the minimal program..." >&2
minimal_startups=()
launch "$minimal" "$WIDTH" "$HEIGHT"
minimal_startups+=("$first_frame")
sleep "$settle"
minimal_cpu="$(cpu_over_span "$pid")"
minimal_peak="$(peak_mib "$pid")"
finish

echo "Starting each $startups times..." >&2
for _ in $(seq 2 "$startups"); do
    launch "$game"
    game_startups+=("$first_frame")
    finish
    launch "$minimal" "$WIDTH" "$HEIGHT"
    minimal_startups+=("$first_frame")
    finish
done
game_startup="$(median "${game_startups[@]}")"
minimal_startup="$(median "${minimal_startups[@]}")"

echo "Counting the ticks..." >&2
tick_dir="$(mktemp -d "$work/ticks.XXXXXX")"
"$ticks" "$span" >"$tick_dir/ticks"
tick() { awk -v phase="$1" -v timer="$2" -v field="$3" \
    '$1 == "ticks" && $2 == phase && $3 == timer { print $field }' "$tick_dir/ticks"; }
bursts_in() { awk -v phase="$1" '$1 == "ticks" && $2 == phase { n += $6 } END { print n + 0 }' "$tick_dir/ticks"; }
# Whether every timer of the phase delivered at least 95 % of its ticks, none in a burst.
ticks_met() { awk -v phase="$1" -v timers="$2" '$1 == "ticks" && $2 == phase && $3 ~ timers {
        if ($4 < 0.95 * $5 || $6 > 0) bad = 1 } END { print bad ? "no" : "yes" }' "$tick_dir/ticks"; }

verdict() { awk "BEGIN { print ($1) ? \"yes\" : \"no\" }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
reel_row=""
for timer in leftReel middleReel rightReel; do
    reel_row+="${reel_row:+, }$(tick spin "$timer" 4)"
done

cat <<EOF

Taken $(date +%F) on $(nproc) cores of $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), under Xvfb; $span s spans.

| figure | minimal Qt program | game at rest | game spinning | target | met |
|---|---|---|---|---|---|
| start to first frame (median of $startups) | ${minimal_startup} ms | ${game_startup} ms ($(ratio "$game_startup" "$minimal_startup") ×) | | ≤ 1.5 × minimal | $(verdict "$game_startup <= 1.5 * $minimal_startup") |
| peak resident memory | ${minimal_peak} MiB | ${game_peak} MiB ($(ratio "$game_peak" "$minimal_peak") ×, whole run) | | ≤ 1.5 × minimal | $(verdict "$game_peak <= 1.5 * $minimal_peak") |
| CPU time over $span s | ${minimal_cpu} % | ${game_rest_cpu} % | ${game_spin_cpu} % | < 2 % at rest, < 3 % spinning (of one core) | $(verdict "$game_rest_cpu < 2 && $game_spin_cpu < 3") |
| title ticks (titleColourTimer) | | $(tick rest title 4) of $(tick rest title 5) | $(tick spin title 4) of $(tick spin title 5) | ≥ 95 %, no bursts | $(verdict "\"$(ticks_met rest title)\" == \"yes\" && \"$(ticks_met spin title)\" == \"yes\"") |
| reel ticks (left, middle, right) | | | ${reel_row} of $(tick spin leftReel 5) each | ≥ 95 %, no bursts | $(ticks_met spin Reel) |
| bursts | | $(bursts_in rest) | $(bursts_in spin) | none | $(verdict "$(bursts_in rest) + $(bursts_in spin) == 0") |
EOF
if grep -q '^burst' "$tick_dir/ticks"; then
    echo
    echo "Bursts (phase, timer, ms into the phase, gap in ms):"
    awk '$1 == "burst" { print "  " $2, $3, $4, $5 }' "$tick_dir/ticks"
fi
exit
}
