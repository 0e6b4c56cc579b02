#!/usr/bin/env bash
# Writes a snapshot of the stage after every line that moves the game in every play of
# tests/plays (OUT/<play>/<line>.png), to compare how the game looks before and after a
# change:  tools/snapshot_plays.sh OUT [GAME_BINARY]; then tools/snapshot_plays.sh --compare A B
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --compare ]; then
    a=$2 b=$3 differ=0 same=0
    while IFS= read -r file; do
        if cmp -s "$a/$file" "$b/$file"; then
            same=$((same + 1))
        else
            differ=$((differ + 1))
            echo "differs: $file ($(compare -metric AE "$a/$file" "$b/$file" null: 2>&1 || true) pixels)"
        fi
    done < <(cd "$a" && find . -name '*.png' | sort)
    echo "$same the same, $differ different"
    exit 0
fi
out=$(realpath -m "$1")
game=$(realpath "${2:-build/keyhole-escape}")
mkdir -p "$out"
snap_one() {
    local play=$1 out=$2 game=$3
    local name
    name=$(basename "$play" .play)
    mkdir -p "$out/$name"
    awk -v dir="$out/$name" '{ print }
        /^(tap|down|up|press|drag|key|goto|restart|wait|frames|focus|over|out|move) / || /^restart$/ {
            printf "snapshot %s/%04d.png\n", dir, NR }' "$play" >"$out/$name.play"
    "$game" --headless --script "$out/$name.play" --data-dir "$out/$name.data" >"$out/$name.out" || true
}
export -f snap_one
ls tests/plays/*.play | xargs -P 4 -I{} bash -c 'snap_one "$@"' _ {} "$out" "$game"
echo "$(find "$out" -name '*.png' | wc -l) snapshots in $out"
