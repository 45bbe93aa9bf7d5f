#!/usr/bin/env bash
# CPU per tick of the bundled game's scenes, headless: the player runs to a
# tick inside the scene and again to a later one (same events), and the
# difference of the two runs' CPU time is divided by the ticks between them,
# so start-up and the way into the scene cancel out. Median of RUNS pairs.
#
# Usage: bench/scene_ticks.sh BUILD_DIR [RUNS]
# The events files in bench/scenes/ (a click on New game, the six finds of
# each scene, the pipe turns) follow the demo game's layout as of this
# script; bench/README.md says how to check that each window is in its scene.
set -euo pipefail
build=${1:?build dir}
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
player=$build/oxaplay
game=$build/games/demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# CPU seconds (user + system) of one headless run to TICKS ticks.
cpu_of() {
  local events=$1 ticks=$2
  rm -rf "$work/game" && cp -rL "$game" "$work/game"
  local args=(--headless --ticks "$ticks")
  [ -n "$events" ] && args+=(--events "$events")
  /usr/bin/time -f "%U %S" -o "$work/time" "$player" "${args[@]}" "$work/game/demo.oxf" \
    >/dev/null 2>&1
  awk '{print $1 + $2}' "$work/time"
}

# scene  events  first-tick  last-tick
scenes=(
  "menu - 300 900"
  "study $here/scenes/study.events 170 470"
  "garden $here/scenes/garden.events 800 1100"
  "puzzle_solved $here/scenes/puzzle_solved.events 1575 1705"
)
for line in "${scenes[@]}"; do
  read -r name events first last <<<"$line"
  [ "$events" = "-" ] && events=""
  per_tick=()
  for ((i = 0; i < runs; i++)); do
    a=$(cpu_of "$events" "$first")
    b=$(cpu_of "$events" "$last")
    per_tick+=("$(awk -v a="$a" -v b="$b" -v n=$((last - first)) 'BEGIN {printf "%.3f", (b - a) * 1000 / n}')")
  done
  median=$(printf '%s\n' "${per_tick[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
  echo "$name: ${median} ms CPU per tick (runs: ${per_tick[*]})"
done
