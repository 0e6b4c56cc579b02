#!/usr/bin/env bash
# Measures the game against its floor, an empty SDL window of the same kind waiting for
# events, under Xvfb at 1280 by 720, on the GL path and on SDL's software renderer. Prints
# one line per measure: the game, the floor, their ratio, the goal and whether it held.
# A benchmark, not a test: nothing here runs in CI.
#
#   tools/bench.sh [gl] [software]        (both when none is named)
#
# Environment: BENCH_DISPLAY (:84) and BENCH_FLOOR_DISPLAY (:85) for the two Xvfb servers,
# BENCH_SCENES (25) door scenes walked, BENCH_IDLE_S (10) seconds each CPU sample lasts,
# BENCH_ANIMATED_DOOR (6) the door with a blinking light sampled, BENCH_BIN a folder holding
# already built keyhole-escape, empty-window and ke_rooms_tests (default: build them in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game_display=${BENCH_DISPLAY:-:84}
floor_display=${BENCH_FLOOR_DISPLAY:-:85}
scenes=${BENCH_SCENES:-25}
idle_s=${BENCH_IDLE_S:-10}
animated_door=${BENCH_ANIMATED_DOOR:-6}
paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(gl software)

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (apt-get install xvfb xdotool)" >&2; exit 1; }
done
bin=${BENCH_BIN:-}
if [ -z "$bin" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j4 --target keyhole-escape empty-window ke_rooms_tests >/dev/null
    bin=build
fi

work=$(mktemp -d -t ke-bench.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "bench: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR

Xvfb "$game_display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
Xvfb "$floor_display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1

now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
verdict() { [ -z "$1" ] || [ -z "$2" ] && return; awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g ? "held" : "MISSED") }'; }
line() {  # measure game floor unit goal-text goal-value
    printf '%-8s %-34s game %8s %-3s floor %8s %-3s ratio %6s   goal %-22s %s\n' "$path" "$1" "$2" "$4" "$3" "$4" \
        "$(ratio "$2" "$3")" "$5" "$(verdict "$2" "$6")"
}

# Starts a program on a display and waits until its window is mapped; prints "PID MS".
launch() {
    local display=$1
    shift
    local start
    start=$(now_ms)
    DISPLAY=$display "$@" >/dev/null 2>"$work/stderr.$$" &
    local pid=$!
    until DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "bench: $1 ended early" >&2; cat "$work/stderr.$$" >&2; exit 1; }
        sleep 0.002
    done
    echo "$pid $(($(now_ms) - start))"
}

# Ends a program started by launch and waits until it is gone. It is not this shell's child
# (launch ran in a subshell), so `wait` would return at once: its window could still lie over
# the next one, and take the next run's clicks.
stop() {
    kill "$1" 2>/dev/null || true
    while kill -0 "$1" 2>/dev/null; do sleep 0.02; done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# CPU share of a process over the sample, in percent of one core.
cpu_share() {
    local a b
    a=$(cpu_ticks "$1")
    sleep "$idle_s"
    b=$(cpu_ticks "$1")
    awk -v t=$((b - a)) -v s="$idle_s" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz / s * 100 }'
}

# Clicks a point of the game's window (stage coordinates: the window is 1280 by 720).
window_id=
click() {
    DISPLAY=$game_display xdotool mousemove --window "$window_id" "$1" "$2" click 1
    sleep "${3:-0.6}"
}
door_point() {  # the door list's button for door N
    local n=$(($1 - 1))
    echo $((400 + 124 * (n % 5))) $((164 + 110 * (n / 5)))
}
frames_since() { tail -n +"$(($1 + 1))" "$log"; }
log_lines() { wc -l <"$log"; }
# The longest time from an input to the frame that shows it, among frames since line N.
input_latency_since() { frames_since "$1" | awk '$1 == "frame" && $6 >= 0 { if ($6 > m) m = $6 } END { print m + 0 }'; }
p99_work_since() {
    frames_since "$1" | awk '$1 == "frame" { print $4 }' | sort -n |
        awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; print (NR ? v[i] : 0) }'
}

headless_floor_ms=
headless_ms=
headless_peak=
measure_headless() {
    printf 'wait 0\n' >"$work/empty.play"
    local a b
    a=$(now_ms)
    "$bin/keyhole-escape" --headless --script "$work/empty.play" --data-dir "$work/headless-empty" >/dev/null
    b=$(now_ms)
    headless_floor_ms=$((b - a))
    # The median of three runs: one run alone moves with whatever else the machine is doing.
    local runs=()
    for _ in 1 2 3; do
        a=$(now_ms)
        /usr/bin/time -f '%M' -o "$work/peak" "$bin/ke_rooms_tests" --gtest_filter='WholeGame.*' >/dev/null
        b=$(now_ms)
        runs+=($((b - a)))
    done
    headless_ms=$(printf '%s\n' "${runs[@]}" | median)
    headless_peak=$(awk '{ printf "%.0f", $1 / 1024 }' "$work/peak")
}

run_path() {
    path=$1
    local driver=
    [ "$path" = software ] && driver=software
    export SDL_RENDER_DRIVER=$driver
    [ -n "$driver" ] || unset SDL_RENDER_DRIVER

    # Window mapped: the median of three launches of each.
    local game_ms=() floor_ms=() pid ms
    for _ in 1 2 3; do
        read -r pid ms < <(launch "$floor_display" "$bin/empty-window")
        floor_ms+=("$ms")
        stop "$pid"
        rm -rf "$work/data"
        read -r pid ms < <(launch "$game_display" "$bin/keyhole-escape" --windowed --data-dir "$work/data")
        game_ms+=("$ms")
        stop "$pid"
    done
    line "window mapped" "$(printf '%s\n' "${game_ms[@]}" | median)" "$(printf '%s\n' "${floor_ms[@]}" | median)" \
        ms "<= 2x floor" "$((2 * $(printf '%s\n' "${floor_ms[@]}" | median)))"

    # The two that stay: the floor, and the game with every door unlocked.
    local floor game
    read -r floor _ < <(launch "$floor_display" "$bin/empty-window")
    pids+=("$floor")
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf '{ "selectCnt": 25 }\n' >"$work/data/levels.json"
    log=$work/frames.$path
    read -r game _ < <(KE_FRAME_LOG=$log launch "$game_display" "$bin/keyhole-escape" --windowed --data-dir "$work/data")
    pids+=("$game")
    window_id=$(DISPLAY=$game_display xdotool search --onlyvisible --pid "$game" | head -1)
    sleep 5  # the loading screen, then the start page at rest

    local floor_rss game_rss
    floor_rss=$(rss_mb "$floor")
    game_rss=$(rss_mb "$game")
    line "RSS on the idle start page" "$game_rss" "$floor_rss" MB "<= floor + 60 MB" $((floor_rss + 60))

    local floor_cpu game_cpu
    cpu_share "$floor" >"$work/floor_cpu" &
    game_cpu=$(cpu_share "$game")
    wait $!
    floor_cpu=$(cat "$work/floor_cpu")
    line "idle CPU, still start page" "$game_cpu" "$floor_cpu" % "<= 0.5 %" 0.5

    # Into door 1 from the list: a scene nobody prepared.
    click 640 430
    click 410 320
    local mark
    mark=$(log_lines)
    click $(door_point 1) 1.5
    local first_change
    first_change=$(input_latency_since "$mark")
    local rss_first
    rss_first=$(rss_mb "$game")

    # The other doors, each from the list through the options panel.
    local changes=()
    for ((n = 2; n <= scenes; ++n)); do
        click 1220 60 0.8
        click 640 526 0.8
        mark=$(log_lines)
        click $(door_point "$n") 1.5
        changes+=("$(input_latency_since "$mark")")
    done
    local rss_last
    rss_last=$(rss_mb "$game")
    line "scene change, door 1 not prepared" "$first_change" "$floor_frame" ms "<= 50 ms" 50
    if [ ${#changes[@]} -gt 0 ]; then
        line "scene change, doors 2-$scenes (median)" "$(printf '%s\n' "${changes[@]}" | median)" "$floor_frame" ms \
            "<= 1 frame (17 ms)" 17
        line "scene change, doors 2-$scenes (longest)" "$(printf '%s\n' "${changes[@]}" | sort -n | tail -1)" \
            "$floor_frame" ms "<= 50 ms" 50
    fi
    line "RSS after $scenes doors" "$rss_last" "$(rss_mb "$floor")" MB "<= floor + 60 MB" $(($(rss_mb "$floor") + 60))
    local growth=$((rss_last - rss_first))
    line "RSS growth, door 1 to door $scenes" "${growth#-}" 0 MB "flat: within 10 MB" 10

    # A still door, then the door with the blinking light.
    cpu_share "$floor" >"$work/floor_cpu" &
    game_cpu=$(cpu_share "$game")
    wait $!
    line "idle CPU, door $scenes" "$game_cpu" "$(cat "$work/floor_cpu")" % "<= 0.5 % (or 1 % lit)" 1
    click 1220 60 0.8
    click 640 526 0.8
    click $(door_point "$animated_door") 2
    mark=$(log_lines)
    cpu_share "$floor" >"$work/floor_cpu" &
    game_cpu=$(cpu_share "$game")
    wait $!
    local calls
    calls=$(frames_since "$mark" | awk '$1 == "frame" { c += $8; n++ } END { printf "%.0f", n ? c / n : 0 }')
    line "idle CPU, door $animated_door blinking" "$game_cpu" "$(cat "$work/floor_cpu")" % "<= 1 %" 1
    line "draw calls per blink, door $animated_door" "$calls" 1 calls "-" ""

    # Tween frames: the options panel sliding in and out.
    mark=$(log_lines)
    for _ in 1 2 3 4 5; do
        click 1220 60 0.8
        click 888 162 0.8
    done
    line "tween frames (p99 of panel slides)" "$(p99_work_since "$mark")" "$floor_frame" ms "<= 4 ms" 4

    line "headless whole game (peak $headless_peak MB)" "$headless_ms" "$headless_floor_ms" ms "< 2000 ms" 1999

    stop "$game"
    stop "$floor"
}

measure_headless
for p in "${paths[@]}"; do
    case "$p" in
    gl | software) ;;
    *) echo "bench: no render path named $p (gl, software)" >&2; exit 2 ;;
    esac
    # A frame that draws one window-sized picture, the floor of a frame's cost.
    if [ "$p" = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
    floor_frame=$(DISPLAY=$floor_display "$bin/empty-window" --frames 300 | awk '/^frames/ { print $4 }')
    run_path "$p"
done
