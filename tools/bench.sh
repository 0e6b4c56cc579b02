#!/usr/bin/env bash
# Measures the game against its floor, an empty SDL window of the same kind waiting for
# events, under Xvfb at 1280 by 720, on the GL path and on SDL's software renderer. Prints
# one line per measure: the game, the floor, their ratio, the goal and whether it held.
# A benchmark, not a test: nothing here runs in CI.
#
#   tools/bench.sh [gl] [software]        (both when none is named)
#
# Environment: BENCH_DISPLAY (:84) and BENCH_FLOOR_DISPLAY (:85) for the two Xvfb servers,
# BENCH_SCENES (25) door scenes and BENCH_ROOMS (10) rooms walked, BENCH_IDLE_S (10) seconds each CPU sample lasts,
# BENCH_ANIMATED_DOOR (6) the door with a blinking light sampled, BENCH_SOUND (none: no sound
# device, the silent path) the SDL audio driver the game and the floor run with, BENCH_LOGS a
# folder the walk's frame logs are kept in, BENCH_BIN a
# folder holding already built keyhole-escape, empty-window and ke_rooms_tests (default: build
# them in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game_display=${BENCH_DISPLAY:-:84}
floor_display=${BENCH_FLOOR_DISPLAY:-:85}
scenes=${BENCH_SCENES:-25}
rooms=${BENCH_ROOMS:-10}
idle_s=${BENCH_IDLE_S:-10}
animated_door=${BENCH_ANIMATED_DOOR:-6}
export SDL_AUDIODRIVER=${BENCH_SOUND:-none}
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
    if [ -n "${BENCH_LOGS:-}" ]; then mkdir -p "$BENCH_LOGS" && cp "$work"/frames.* "$BENCH_LOGS"/ 2>/dev/null || true; fi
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
line() {  # measure game floor unit goal-text goal-value (the value's upper bound)
    printf '%-8s %-46s game %8s %-3s floor %8s %-3s ratio %6s   goal %-22s %s\n' "$path" "$1" "$2" "$4" "$3" "$4" \
        "$(ratio "$2" "$3")" "$5" "$(verdict "$2" "$6")"
}

# Starts a program on a display with its frame log and waits until the log notes the window's
# map event; prints "PID MS", MS from launch to that event.
launch() {
    local display=$1 log=$2
    shift 2
    : >"$log"
    local start
    start=$(now_ms)
    KE_FRAME_LOG=$log DISPLAY=$display "$@" >/dev/null 2>"$work/stderr.$$" &
    local pid=$!
    until grep -q '^mapped ' "$log"; do
        kill -0 "$pid" 2>/dev/null || { echo "bench: $1 ended early" >&2; cat "$work/stderr.$$" >&2; exit 1; }
        sleep 0.005
    done
    echo "$pid $(awk -v s="$start" '$1 == "mapped" { printf "%.0f", $2 - s; exit }' "$log")"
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
    sleep "${3:-0.8}"
}
# Presses at one point, moves in steps to another and lets go there.
drag() {  # x0 y0 x1 y1
    local steps=12 i
    DISPLAY=$game_display xdotool mousemove --window "$window_id" "$1" "$2" mousedown 1
    for ((i = 1; i <= steps; ++i)); do
        DISPLAY=$game_display xdotool mousemove --window "$window_id" \
            $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
        sleep 0.03
    done
    DISPLAY=$game_display xdotool mouseup 1
    sleep 0.5
}
door_point() {  # the door list's button for door N
    local n=$(($1 - 1))
    echo $((400 + 124 * (n % 5))) $((164 + 110 * (n / 5)))
}
room_point() {  # the room list's button for room N
    local n=$(($1 - 1))
    echo $((240 + 200 * (n % 5))) $((260 + 200 * (n / 5)))
}
frames_since() { tail -n +"$(($1 + 1))" "$log"; }
log_lines() { wc -l <"$log"; }
# The longest time from an input to the frame that shows it, among frames since line N.
input_latency_since() { frames_since "$1" | awk '$1 == "frame" && $6 >= 0 { if ($6 > m) m = $6 } END { print m + 0 }'; }

# A screen change: clicks, then records the click's latency under a kind of change.
change() {  # kind x y [settle]
    local mark
    mark=$(log_lines)
    click "$2" "$3" "${4:-1.2}"
    input_latency_since "$mark" >>"$work/$path.change.$1"
}
# Through the options panel to the list it leads to (the door list from a door, the room
# list from a room).
to_list() {  # kind
    click 1220 60
    change "$1" 640 526
}
# A run of moving frames since line N, until the first pause over a quarter second: each
# frame's work, the intervals between them and the bytes uploaded after the first, appended
# to the named measure's files. A stage frame that changed nothing on the window (the close-up
# still below it) is presented as no frame: the interval leaves out the frames of such steps.
frames_of() {  # mark kind
    frames_since "$1" | awk -v w="$work/$path.$2.work" -v i="$work/$path.$2.interval" -v u="$work/$path.$2.upload" '
        $1 != "frame" || done { next }
        n && $2 - last > 250 { done = 1; next }
        { print $4 >>w; if (n++) { print $2 - last - ($14 - step - 1) * 1000 / 60 >>i; up += $10 } last = $2; step = $14 }
        END { print up + 0 >>u }'
}
values() { cat "$work/$path.$1" 2>/dev/null || true; }
largest() { values "$1" | sort -n | tail -1; }
middle() { values "$1" | median; }
total() { values "$1" | awk '{ s += $1 } END { print s + 0 }'; }
mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
peak_rss_mb() { awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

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

# The lines of one kind of screen change: its median and its longest against one frame.
change_lines() {  # kind what
    [ -s "$work/$path.change.$1" ] || return 0
    line "$2 (median)" "$(middle "change.$1")" "$floor_frame" ms "<= 1 frame (17 ms)" 17
    line "$2 (longest)" "$(largest "change.$1")" "$floor_frame" ms "<= 1 frame (17 ms)" 17
}
# The lines of a run of moving frames: the longest work, the longest interval, the bytes
# uploaded after the first frame.
# A drag's frames come as the pointer moves: only their work is measured.
motion_lines() {  # kind what [work-only]
    line "$2: work a frame (longest)" "$(largest "$1.work")" "$floor_frame" ms "<= $motion_goal ms" "$motion_goal"
    [ -z "${3:-}" ] || return 0
    line "$2: frame interval (longest)" "$(largest "$1.interval")" 16.7 ms "<= 20 ms" 20
    line "$2: uploaded after 1st frame" "$(total "$1.upload")" 0 B "nothing" 0
}

run_path() {
    path=$1
    local driver=
    [ "$path" = software ] && driver=software
    export SDL_RENDER_DRIVER=$driver
    [ -n "$driver" ] || unset SDL_RENDER_DRIVER
    # A frame of a slide or a drag moves pictures that exist.
    motion_goal=8
    [ "$path" = software ] && motion_goal=4

    # Window mapped: the median of three launches of each.
    local game_ms=() floor_ms=() pid ms
    for _ in 1 2 3; do
        read -r pid ms < <(launch "$floor_display" "$work/floor.log" "$bin/empty-window")
        floor_ms+=("$ms")
        stop "$pid"
        rm -rf "$work/data"
        read -r pid ms < <(launch "$game_display" "$work/launch.log" "$bin/keyhole-escape" --windowed --data-dir "$work/data")
        game_ms+=("$ms")
        stop "$pid"
    done
    echo "$path     sound driver: $(awk '$1 == "sound" { print $2 }' "$work/launch.log") (SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
    line "window mapped" "$(printf '%s\n' "${game_ms[@]}" | median)" "$(printf '%s\n' "${floor_ms[@]}" | median)" \
        ms "<= 2x floor" "$((2 * $(printf '%s\n' "${floor_ms[@]}" | median)))"

    # The two that stay: the floor, and the game with every door and room unlocked.
    local floor game
    read -r floor _ < <(launch "$floor_display" "$work/floor.log" "$bin/empty-window")
    pids+=("$floor")
    rm -rf "$work/data" && mkdir -p "$work/data"
    printf '{ "selectCnt": 25, "stageCnt": 2, "selectCnt1": 10, "nextVar1": true }\n' >"$work/data/levels.json"
    log=$work/frames.$path
    read -r game _ < <(launch "$game_display" "$log" "$bin/keyhole-escape" --windowed --data-dir "$work/data")
    pids+=("$game")
    until window_id=$(DISPLAY=$game_display xdotool search --onlyvisible --pid "$game" | head -1) && [ -n "$window_id" ]; do
        sleep 0.01
    done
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

    local uploaded_from
    uploaded_from=$(awk '$1 == "frame" { s += $10 } END { print s + 0 }' "$log")
    # The start page, the stage tiles, the door list.
    change lists 640 430
    change lists 410 320

    # Every door from the list, then back to the list and into it again, and back.
    local rss_first= n
    for ((n = 1; n <= scenes; ++n)); do
        change door.first $(door_point "$n")
        [ -n "$rss_first" ] || rss_first=$(rss_mb "$game")
        to_list door.list
        change door.again $(door_point "$n")
        to_list door.list
    done

    # The room list, then every room as the doors.
    change lists 1180 370
    for ((n = 1; n <= rooms; ++n)); do
        change room.first $(room_point "$n")
        to_list room.list
        change room.again $(room_point "$n")
        to_list room.list
    done

    # Room 9's strongbox: its close-up sliding in and out three times; then the spanner taken
    # and chosen, the close-up in again, the nut turned out, the dial dragged round until it
    # gives the key, and the close-up out.
    click $(room_point 9) 1.2
    local mark
    slide() {  # kind x y
        mark=$(log_lines)
        click "$2" "$3" 1.2
        frames_of "$mark" "$1"
    }
    for _ in 1 2 3; do
        slide slide.in 615 396
        slide slide.out 1068 96
    done
    click 214 323
    click 80 660
    slide slide.in 615 396
    click 716 330 4
    mark=$(log_lines)
    drag 716 283 560 283
    drag 680 283 716 140
    frames_of "$mark" drag
    slide slide.out 1068 96
    local uploaded
    uploaded=$(awk -v from="$uploaded_from" '$1 == "frame" { s += $10 } END { print s - from }' "$log")
    local rss_last peak
    rss_last=$(rss_mb "$game")
    peak=$(peak_rss_mb "$game")

    change_lines lists "start page, tiles, room list"
    change_lines door.first "door, first entry"
    change_lines door.again "door, again"
    change_lines door.list "door list, returning"
    change_lines room.first "room, first entry"
    change_lines room.again "room, again"
    change_lines room.list "room list, returning"
    motion_lines slide.in "close-up sliding in"
    motion_lines slide.out "close-up sliding out"
    motion_lines drag "room 9's dial dragged" work-only
    line "uploaded over the walk" "$(mib "$uploaded")" 0 MiB "< 150 MiB" 149.9
    local floor_now
    floor_now=$(rss_mb "$floor")
    line "RSS at the end of the walk" "$rss_last" "$floor_now" MB "<= floor + 60 MB" $((floor_now + 60))
    line "RSS peak over the walk" "$peak" "$(peak_rss_mb "$floor")" MB "<= floor + 60 MB" $(($(peak_rss_mb "$floor") + 60))
    line "RSS growth, door 1 to the end" "$((rss_last - rss_first))" 0 MB "flat: up to 10 MB" 10

    # A still room, then the door with the blinking light.
    cpu_share "$floor" >"$work/floor_cpu" &
    game_cpu=$(cpu_share "$game")
    wait $!
    line "idle CPU, room 9" "$game_cpu" "$(cat "$work/floor_cpu")" % "<= 0.5 %" 0.5
    click 1220 60
    click 640 526
    click 100 370 1.2
    click $(door_point "$animated_door") 2
    mark=$(log_lines)
    cpu_share "$floor" >"$work/floor_cpu" &
    game_cpu=$(cpu_share "$game")
    wait $!
    local calls
    calls=$(frames_since "$mark" | awk '$1 == "frame" { c += $8; n++ } END { printf "%.0f", n ? c / n : 0 }')
    line "idle CPU, door $animated_door blinking" "$game_cpu" "$(cat "$work/floor_cpu")" % "<= 1 %" 1
    line "draw calls per blink, door $animated_door" "$calls" 1 calls "-" ""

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
