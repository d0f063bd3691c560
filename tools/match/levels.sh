#!/usr/bin/env bash
# Measures the game's six levels against fairy-stockfish (a development peer, not installed by the
# setup): each level's think time through the game's own search call, the peer at fixed node
# counts and at its lowest Elo setting. Prints one table row a match; LEVELS="2 3" plays those
# levels alone.
#   tools/match/levels.sh [BUILD_DIR] [PEER] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
peer="${2:-/usr/games/fairy-stockfish}"
parallel="${3:-5}"
levels="${LEVELS:-1 2 3 4 5 6}"
openings=tools/match/openings.txt
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# level, think time, peer name, peer options, peer go, games (twice the openings used); the
# games are few where a game takes long.
matches=(
    "1 0.1 nodes-10k - nodes_10000 20"
    "1 0.1 nodes-100k - nodes_100000 20"
    "1 0.1 elo-1350 UCI_LimitStrength=true,UCI_Elo=1350 nodes_100000 20"
    "2 0.4 nodes-100k - nodes_100000 10"
    "3 0.8 nodes-100k - nodes_100000 10"
    "4 2 nodes-100k - nodes_100000 6"
    "5 4 nodes-100k - nodes_100000 4"
    "6 8 nodes-100k - nodes_100000 2"
)

echo "| level | think time | peer | games | our score | Elo difference (95%) | depth | time per move, wall: average, longest | processor |"
echo "|---|---|---|---|---|---|---|---|---|"
for match in "${matches[@]}"; do
    read -r level seconds name options go games <<<"$match"
    [[ " $levels " == *" $level "* ]] || continue
    head -n $((games / 2)) "$openings" >"$work/openings.txt"
    peerArgs=(--engine "$name=$peer" --option UCI_Variant=xiangqi)
    if [[ "$options" != "-" ]]; then
        IFS=, read -r -a list <<<"$options"
        for option in "${list[@]}"; do peerArgs+=(--option "$option"); done
    fi
    peerArgs+=(--go "${go//_/ }")
    "$build/bin/dedovid-match" --engine "level$level=$build/bin/dedovid-level-engine $seconds" \
        --go "movetime $(awk "BEGIN { print $seconds * 1000 }")" "${peerArgs[@]}" \
        --openings "$work/openings.txt" --parallel "$parallel" >"$work/out.txt"
    result="$(grep "^level$level against " "$work/out.txt")"
    ours="$(grep "^level$level:" "$work/out.txt")"
    score="$(sed -E 's/.*: (\+[0-9]+ =[0-9]+ -[0-9]+), score ([0-9.]+%).*/\1 (\2)/' <<<"$result")"
    elo="$(sed -E 's/.*Elo difference ([^ ]+) \(95%: ([^ ]+) to ([^)]+)\).*/\1 (\2 to \3)/' <<<"$result")"
    depth="$(sed -E 's/.*average depth ([0-9.]+).*/\1/' <<<"$ours")"
    wall="$(sed -E 's/.*depth [0-9.]+, average ([0-9]+) ms, longest ([0-9]+) ms.*/\1 ms, \2 ms/' <<<"$ours")"
    own="$(sed -E 's/.*own count: average ([0-9]+) ms, longest ([0-9]+) ms.*/\1 ms, \2 ms/' <<<"$ours")"
    echo "| $level | $seconds s | $name | $games | $score | $elo | $depth | $wall | $own |"
done
