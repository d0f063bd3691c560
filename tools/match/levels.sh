#!/usr/bin/env bash
# Measures the game's levels against fairy-stockfish (a development peer, not installed by the
# setup) at its UCI_LimitStrength setting: each level as the game plays it (its think time, its
# strength limits, the book and the deadline), the peer at the Elo the level is meant to reach and
# at the same think time. Prints one table row a level, the level's Elo on the peer's scale with
# its 95% interval. LEVELS="0 1" plays those levels alone; GAMES=N plays N games a level (even,
# at most twice the openings; default 60).
#   tools/match/levels.sh [BUILD_DIR] [PEER] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
peer="${2:-/usr/games/fairy-stockfish}"
parallel="${3:-4}"
levels="${LEVELS:-0 1 2 3 4 5}"
games="${GAMES:-60}"
openings=tools/match/openings.txt
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# difficulty, name, think time, the peer's UCI_Elo (its range is 1350 to 2850): near the level's
# strength, where a score says most
matches=(
    "0 Beginner 0.1 1350"
    "1 Amateur 0.4 1550"
    "2 Expert 0.8 1950"
    "3 Master 2 2450"
    "4 level-4 4 2500"
    "5 level-5 8 2550"
)

echo "| level | think time | peer | games | score | Elo difference (95%) | level's Elo (95%) | depth | think time: average, longest |"
echo "|---|---|---|---|---|---|---|---|---|"
for match in "${matches[@]}"; do
    read -r difficulty name seconds elo <<<"$match"
    [[ " $levels " == *" $difficulty "* ]] || continue
    head -n $((games / 2)) "$openings" >"$work/openings.txt"
    milliseconds="$(awk "BEGIN { print $seconds * 1000 }")"
    "$build/bin/dedovid-match" \
        --engine "$name=$build/bin/dedovid-level-engine $seconds $difficulty" \
        --go "movetime $milliseconds" \
        --engine "peer=$peer" --option UCI_Variant=xiangqi --option UCI_LimitStrength=true \
        --option "UCI_Elo=$elo" --go "movetime $milliseconds" \
        --openings "$work/openings.txt" --parallel "$parallel" >"$work/out.txt"
    result="$(grep "^$name against " "$work/out.txt")"
    ours="$(grep "^$name:" "$work/out.txt")"
    score="$(sed -E 's/.*: (\+[0-9]+ =[0-9]+ -[0-9]+), score ([0-9.]+%).*/\1 (\2)/' <<<"$result")"
    read -r diff low high < <(sed -E \
        's/.*Elo difference ([^ ]+) \(95%: ([^ ]+) to ([^)]+)\).*/\1 \2 \3/' <<<"$result")
    onScale() { [[ "$1" =~ ^[-+]?[0-9]+$ ]] && echo $((elo + $1)) || echo "$1"; }
    depth="$(sed -E 's/.*average depth ([0-9.]+).*/\1/' <<<"$ours")"
    time="$(sed -E 's/.*depth [0-9.]+, average ([0-9]+) ms, longest ([0-9]+) ms.*/\1 ms, \2 ms/' <<<"$ours")"
    echo "| $name | $seconds s | \`UCI_Elo\` $elo | $games | $score | $diff ($low to $high) |" \
        "$(onScale "$diff") ($(onScale "$low") to $(onScale "$high")) | $depth | $time |"
done
