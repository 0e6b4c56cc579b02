#!/usr/bin/env bash
# Installs the build into a throwaway prefix, moves the prefix (any prefix must work), and
# plays a door with the installed binary from another working directory.
set -euo pipefail
build=$1
play=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/first" >/dev/null
mv "$root/first" "$root/moved"
prefix=$root/moved
id=com.keyholegames.escape2
for f in bin/keyhole-escape share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/keyhole-escape2/assets/layouts/main.json \
         share/keyhole-escape2/assets/sounds/bgSound.wav share/keyhole-escape2/i18n/lang/main_EN; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ ! -e "$prefix/share/keyhole-escape2/assets/desktop" ] || { echo "desktop files installed as game data"; exit 1; }

# The entries as desktops and software centres read them, where their checkers are present.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
fi
# Name and summary in every language of the game, from its language files; the window's class.
entry=$prefix/share/applications/$id.desktop
info=$prefix/share/metainfo/$id.metainfo.xml
[ "$(grep -c '^Name\[' "$entry")" = 32 ] && [ "$(grep -c '^Comment\[' "$entry")" = 32 ] ||
  { echo "the menu entry is not in all 33 languages"; exit 1; }
grep -qx 'Comment\[de\]=Finde die versteckten Dinge, löse die Rätsel und öffne jede Tür, um zu entkommen' "$entry" ||
  { echo "the menu entry's German summary is not the language file's"; exit 1; }
grep -qx "StartupWMClass=$id" "$entry" || { echo "the menu entry names no window class"; exit 1; }
[ "$(grep -c '<name xml:lang=' "$info")" = 32 ] && [ "$(grep -c '<summary xml:lang=' "$info")" = 32 ] ||
  { echo "the AppStream description is not in all 33 languages"; exit 1; }
grep -q '<content_attribute id="money-advertising">' "$info" || { echo "the adverts are not declared"; exit 1; }
grep -qx "Exec=$root/first/bin/keyhole-escape" "$prefix/share/applications/$id.desktop" ||
  { echo "the menu entry does not name the installed binary"; exit 1; }

cd "$root"
"$prefix/bin/keyhole-escape" --version
"$prefix/bin/keyhole-escape" --headless --script "$play" --data-dir "$root/data"

# The installed binary reads the installed data, not the tree it was built from.
echo "{" >"$prefix/share/keyhole-escape2/assets/layouts/main.json"
if "$prefix/bin/keyhole-escape" --headless --script "$play" --data-dir "$root/data2" >/dev/null 2>&1; then
  echo "the installed binary did not read its installed assets"
  exit 1
fi
echo "installed and played"
