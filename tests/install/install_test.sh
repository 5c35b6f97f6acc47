#!/usr/bin/env bash
# The installed game is self-contained: `cmake --install` lays out PREFIX/bin/tarnwick and
# PREFIX/share/tarnwick/{assets,content}; the folder, moved elsewhere, plays a level with the
# source tree's content and assets out of reach, and with the tree present it still reads its
# own files.
#   install_test.sh BUILD_DIR SOURCE_DIR
# The tree is hidden in a private mount namespace (empty folders bind-mounted over content/
# and assets/), so tests running at the same time still see it.
set -euo pipefail
build="$1"
source="$2"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/tarnwick share/tarnwick/content/levels.json \
  share/tarnwick/assets/fonts/Comfortaa-Bold.ttf share/tarnwick/assets/fonts/DejaVuSans-Bold.ttf \
  share/tarnwick/assets/sounds/button.wav; do
  [ -f "$scratch/prefix/$file" ] || fail "the install has no $file"
done
# Found relative to the program: the folder works wherever it is put.
mv "$scratch/prefix" "$scratch/moved"
game="$scratch/moved"
mkdir -p "$scratch/empty"

level_line='^level=1 outcome=(completed|failed) coins=[0-9]+ body=[0-9]+ rival=[0-9]+ revived=[01] seconds=[0-9]+\.[0-9]$'

if ! command -v unshare >/dev/null; then
  echo "install test: unshare (util-linux) is missing; cannot hide the source tree" >&2
  exit 77
fi
namespace=(unshare --mount)
if [ "$(id -u)" -ne 0 ]; then
  namespace+=(--map-root-user)
fi
# Inside the namespace: the tree's content and assets are empty folders, then the game plays
# one level from / with a fresh data folder.
played="$("${namespace[@]}" bash -c '
  set -euo pipefail
  mount --bind "$1" "$2/content"
  mount --bind "$1" "$2/assets"
  if [ -e "$2/content/levels.json" ] || [ -e "$2/assets/fonts" ]; then
    echo "the source tree is still in reach" >&2
    exit 1
  fi
  cd /
  "$3/bin/tarnwick" --headless --scene Ingame --autoplay --levels 1 --seed 1 --data-dir "$4"
' hide "$scratch/empty" "$source" "$game" "$scratch/data" 2>"$scratch/hidden.log")" ||
  fail "the installed game did not play with the tree hidden: $(cat "$scratch/hidden.log")"
grep -Eq "$level_line" <<<"$played" || fail "no level line in: $played"
[ -f "$scratch/data/cache/Screenshot.png" ] || fail "the level's screenshot is not in DIR/cache"

# With the tree in reach the installed game still reads its own files: a broken copy of its
# own account file stops it, though the tree's is fine.
printf '{ broken' >"$game/share/tarnwick/content/account.json"
if (cd / && "$game/bin/tarnwick" --headless --frames 1 --data-dir "$scratch/data2") \
  >/dev/null 2>"$scratch/present.log"; then
  fail "the installed game started on the tree's content instead of its own"
fi
grep -q "content/account.json: not valid JSON" "$scratch/present.log" ||
  fail "unexpected failure: $(cat "$scratch/present.log")"
echo "install test: the installed game plays on its own files"
