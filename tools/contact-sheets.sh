#!/usr/bin/env bash
# Contact sheets of the screens with the most text, one sheet per screen with all 33
# languages: tools/contact-sheets.sh OUTDIR [GAME]. Plays each language headless, picked on
# the start page as a player picks it, takes a snapshot of each screen as the player sees it
# (kept in OUTDIR/screens/LANG/), the house banner and interstitial included, and lays the
# snapshots out in a grid (ImageMagick's montage); the banner has a sheet of its own, close up.
set -euo pipefail
out=${1:?usage: tools/contact-sheets.sh OUTDIR [GAME]}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$root/build/keyhole-escape}
files=(EN PT RU RO RM IT JP FR CH AR IN SP HI NE KO CZ PO SV DA HE TR VI EA FP GK KH LA MY PN SA SK TI UN)
screens=(start_page picker stage_select end_screen options_panel door_scene exit_dialog interstitial)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Door 1 finished twice: the second success shows the interstitial the first one loaded.
door1_twice() {
    local once="tap stand_mc/object2
tap inv_box/obj2
tap box/glahit1
wait 600
tap box/object1
tap inv_box/obj1
tap door/keyhit"
    printf '%s\n' "tap play_btn" "tap coml/comlevel/stage1" "tap lev1" "$once" "tap option_btn" \
        "tap panel/level_btn" "tap lev1" "$once" "wait 20"
}

for i in "${!files[@]}"; do
    n=$((i + 1))
    code=${files[$i]}
    shots=$out/screens/$code
    mkdir -p "$shots"
    cat >"$work/$code.play" <<PLAY
put levels selectCnt 25
put levels selectCnt1 10
put levels stageCnt 2
restart
wait 3000
over combobox
tap langbox/lb$n
expect field strloc $n
restart
wait 3000
snapshot $shots/start_page.png
over combobox
snapshot $shots/picker.png
out combobox
tap play_btn
wait 20
snapshot $shots/stage_select.png
tap coml/comlevel/stage1
tap lev9
wait 20
snapshot $shots/door_scene.png
tap option_btn
wait 20
snapshot $shots/options_panel.png
tap panel/close_btn
key back
wait 1000
snapshot $shots/exit_dialog.png
tap gamesClose_mc/no_btn
wait 1000
goto play_again_bg
wait 20
snapshot $shots/end_screen.png
restart
wait 3000
$(door1_twice)
snapshot $shots/interstitial.png
PLAY
    "$game" --headless --script "$work/$code.play" --data-dir "$work/data-$code" >"$work/$code.log" || {
        cat "$work/$code.log" >&2
        exit 1
    }
    convert "$shots/start_page.png" -crop 320x50+480+670 +repage "$shots/banner.png"
done

for screen in "${screens[@]}"; do
    tiles=()
    for code in "${files[@]}"; do tiles+=(-label "$code" "$out/screens/$code/$screen.png"); done
    montage "${tiles[@]}" -tile 6x -geometry 426x240+4+4 -pointsize 14 -background '#222' -fill white \
        "$out/$screen.png"
    echo "$out/$screen.png"
done
tiles=()
for code in "${files[@]}"; do tiles+=(-label "$code" "$out/screens/$code/banner.png"); done
montage "${tiles[@]}" -tile 3x -geometry 640x100+6+6 -filter point -pointsize 14 -background '#222' -fill white \
    "$out/banner.png"
echo "$out/banner.png"
