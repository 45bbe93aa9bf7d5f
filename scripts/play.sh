#!/usr/bin/env bash
# Installs what the player needs (only what is missing), builds it with the
# bundled games in build-play/ (apart from test.sh's build/, so neither
# undoes the other's configuration), and plays the default game in a
# window. Arguments go to the player and are taken relative to the folder
# you run this from, for example:
#   scripts/play.sh --headless --ticks 300 --shot frame.png
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup.sh"
cmake -S "$repo" -B "$repo/build-play" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_TESTS=OFF >/dev/null
cmake --build "$repo/build-play" -j"$(nproc)"
game="$repo/build-play/games/demo/demo.oxf"
[ -f "$game" ] || game="$repo/build-play/games/hello/hello.oxf"
exec "$repo/build-play/oxaplay" "$@" "$game"
