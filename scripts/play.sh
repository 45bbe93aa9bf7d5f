#!/usr/bin/env bash
# Installs what the player needs, builds it with the bundled games, and
# plays the default game in a window. Arguments go to the player
# (for example --headless --ticks 300 --shot frame.png).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
game=build/games/demo/demo.oxf
[ -f "$game" ] || game=build/games/hello/hello.oxf
exec build/oxaplay "$@" "$game"
