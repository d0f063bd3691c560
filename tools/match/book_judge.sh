#!/usr/bin/env bash
# Has fairy-stockfish (a development peer, not installed by the setup) judge the opening book as
# the levels play it: the book moves of WALKS weighted walks from the start, each scored by the
# peer at DEPTH against its own best move (searchmoves), and the centipawns lost summed up for
# the plies each level takes from the book (BOOK_PLIES, the bookPlies of engine/levels.h's
# weaker levels; the others play the book to its end). Prints a table row for each, and the moves
# that lose 150 or more.
#   tools/match/book_judge.sh [BUILD_DIR] [PEER] [WALKS] [DEPTH]   (defaults: build, the peer,
#   36, 13; BOOK_PLIES="4 8 12")
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
peer="${2:-/usr/games/fairy-stockfish}"
walks="${3:-36}"
depth="${4:-13}"
bookPlies="${BOOK_PLIES:-4 8 12}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$build/bin/dedovid-book-check" judge "$peer" "$walks" 0 "$depth" >"$work/judged.txt"
echo "| book plies played | moves judged | average loss (cp) | median | worst | lose more than 50 | lose 150 or more |"
echo "|---|---|---|---|---|---|---|"
for plies in $bookPlies all; do
    limit="$plies"
    [ "$plies" = all ] && limit=1000000
    sed -nE 's/^walk [0-9]+ ply ([0-9]+) [^:]+: .*, loss ([0-9]+)$/\1 \2/p' "$work/judged.txt" |
        awk -v limit="$limit" '$1 < limit { print $2 }' | sort -n |
        awk -v plies="$plies" '
            { loss[n++] = $1; sum += $1; over50 += $1 > 50; over150 += $1 >= 150 }
            END {
                printf "| %s | %d | %.1f | %d | %d | %d (%.0f%%) | %d |\n", plies, n, sum / n,
                       loss[int(n / 2)], loss[n - 1], over50, 100 * over50 / n, over150
            }'
done
echo
grep -E 'loss (1[5-9][0-9]|[2-9][0-9]{2}|[0-9]{4,})$' "$work/judged.txt" || true
