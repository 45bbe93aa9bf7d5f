#!/usr/bin/env bash
# CPU share of the player idling in the demo's menu in a window: Xvfb with
# openbox and Mesa's software GL, the player left 12 s to reach the menu,
# then its user + system time from /proc over 15 s.
#
# Usage: bench/idle_window.sh PLAYER GAME_DIR [RUNS]
set -euo pipefail
player=$(realpath "${1:?player}")
game=${2:?game folder}
runs=${3:-1}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 display <&"$fd"
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/game" && cp -rL "$game" "$work/game"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$player" "$work/game/demo.oxf" >/dev/null 2>&1 &
  player_pid=$!
  sleep 12
  a=$(ticks_of "$player_pid")
  sleep 15
  b=$(ticks_of "$player_pid")
  kill "$player_pid"
  wait "$player_pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN {printf "idle menu: %.1f %% of a core\n", (b - a) * 100 / hz / 15}'
done
