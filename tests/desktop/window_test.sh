#!/usr/bin/env bash
# The game's window on a display of its own (Xvfb), on the GL path and on SDL's software
# renderer: after a resize the next frame is whole at the new size, the stage centred between
# the bars with no strip of the old picture; the window carries the menu entry's class and the
# icon; the keys leave the start page; F11 switches and the choice is kept. Skipped (77) where Xvfb, xdotool or ImageMagick are missing.
set -euo pipefail
game=$1
for tool in Xvfb xdotool xprop convert import; do
  command -v $tool >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
# Killed outright, the test leaves nothing running for long: each program has a time of its own.

# A display number nobody else uses, chosen by the server itself.
timeout 150 Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

bar=2a1d12  # the bars' colour
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr A-F a-f; }
fail() { echo "FAIL ($renderer): $*"; exit 1; }

for renderer in gl software; do
  rm -rf "$work/data"
  if [ $renderer = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  timeout 60 "$game" --windowed --data-dir "$work/data" 2>"$work/stderr" &
  pid=$!
  pids+=($pid)
  window=$(xdotool search --sync --name '^Keyhole Escape 2$' | head -1)
  sleep 2  # the start page drawn at 1280 by 720

  class=$(xprop -id "$window" WM_CLASS)
  [[ $class == *'"com.keyholegames.escape2"'* ]] || fail "window class: $class"
  icon=$(xprop -id "$window" _NET_WM_ICON)
  [[ $icon == *'Icon (64 x 64)'* ]] || fail "no icon"

  # Wide and short: the stage 889 by 500 in the middle, bars left and right.
  xdotool windowsize "$window" 1280 500
  sleep 1.5
  import -window "$window" "$work/wide.png"
  [ "$(identify -format %wx%h "$work/wide.png")" = 1280x500 ] || fail "window not resized"
  for at in "5 5" "100 100" "100 450" "190 250" "1275 5" "1090 480"; do
    [ "$(pixel "$work/wide.png" $at)" = $bar ] || fail "no bar at $at: $(pixel "$work/wide.png" $at)"
  done
  for at in "200 5" "640 20" "640 300" "300 100" "1080 480"; do
    [ "$(pixel "$work/wide.png" $at)" != $bar ] || fail "no stage at $at"
  done
  # The same picture as a window of that shape shows from the start: nothing left of the old one.
  xdotool windowsize "$window" 1280 720
  sleep 1.5
  import -window "$window" "$work/back.png"
  for at in "5 5" "640 5" "5 715"; do
    [ "$(pixel "$work/back.png" $at)" != $bar ] || fail "bars left at $at after growing back"
  done

  # The keys play it: the first arrow shows the focus on the language picker, the next
  # moves it to the play button, Enter goes on to the stage select.
  for key in Down Down Return; do xdotool key --window "$window" $key; sleep 0.3; done
  sleep 1.5
  import -window "$window" "$work/keys.png"
  changed=$(compare -metric AE "$work/back.png" "$work/keys.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 200000 ] || fail "the keys did not leave the start page ($changed pixels changed)"

  # F11 switches to full screen and keeps the choice for the next start.
  xdotool key --window "$window" F11
  sleep 1
  grep -q '"fullScreen": true' "$work/data/window.json" || fail "the choice was not kept"
  kill -0 $pid || fail "the game ended on F11"
  kill $pid
  wait $pid 2>/dev/null || true
done
echo "window drawn whole after resizes on both render paths"
