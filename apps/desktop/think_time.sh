#!/usr/bin/env bash
# How long the computer thinks in the desktop game, in a 450 x 800 window on a virtual display
# (Xvfb), at each level: the game's own log line at each computer move, from the start of its
# search to the move handed over to the board, against the think time and a tenth it promises.
# The player shuffles pieces back and forth (the first of a list that the board accepts) until
# the computer has moved MOVES times or the game ends. With LOAD busy loops, the game and the
# loops share the two processors 0 and 1, as on a phone that does something else meanwhile.
# Usage: apps/desktop/think_time.sh [BUILD [MOVES [LOAD [LEVELS]]]]
#   (defaults: build, 12, 0, "0 1 2 3 4 5")
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
moves="${2:-12}"
load="${3:-0}"
levels="${4:-0 1 2 3 4 5}"
work="$(mktemp -d)"
loops=()
cleanup() {
    for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq "$load"); do
    taskset -c 0,1 bash -c 'while :; do :; done' &
    loops+=($!)
done

cat > "$work/play.sh" <<'SCRIPT'
set -euo pipefail
build="$1" data="$2" log="$3" moves="$4"
export SDL_AUDIODRIVER=dummy
taskset -c 0,1 "$build/bin/dedovid" --data "$data" --lang en 2> "$log" &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT
win=$(timeout 30 xdotool search --sync --name '^dedovid$' | head -1)
count() { grep -c -- "$1" "$log" || true; }
# A design point (x, y up) of the 750 x 1334 design is the pixel (0.6 x, 800 - 0.6 y); a cell's
# grid index is row x 9 + column, row 0 at the top.
tapCell() {
    local x=$((42 + 83 * ($1 % 9))) y=$((349 + 74 * (9 - $1 / 9)))
    xdotool mousemove --window "$win" $((x * 6 / 10)) $((800 - y * 6 / 10)) click 1
}
sleep 2
# The first mode button, a game against the computer.
xdotool mousemove --window "$win" 225 361 click 1
for _ in $(seq 100); do [ "$(count 'piece->grid')" -ge 32 ] && break; sleep 0.1; done
sleep 1
# Red's shuffles: the chariots, horses, cannons, advisors and general one step out and back.
shuffles=(81:72 72:81 89:80 80:89 82:65 65:82 88:69 69:88 64:63 63:64 70:71 71:70 84:76 76:84
    86:76 76:86 85:76 76:85)
# The 90 cells of the position the game saved last, "." for an empty one.
board() {
    { echo "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"
      sed -nE 's/.*unfinished game saved: ([^=-]*).*/\1/p' "$log"; } | tail -1 |
        awk '{ out = ""; for (i = 1; i <= length($0); i++) { c = substr($0, i, 1);
                   if (c ~ /[1-9]/) out = out substr(".........", 1, c); else if (c != "/") out = out c }
               print out }'
}
settled() { [ "$(count 'move piece end')" -ge "$1" ] && [ "$(count '>move piece:')" -ge "$1" ]; }
while [ "$(count 'AIThik end')" -lt "$moves" ]; do
    made=$(count '>move piece:')
    cells=$(board)
    for pair in "${shuffles[@]}"; do
        from=${pair%:*} to=${pair#*:}
        [[ "${cells:from:1}" =~ [A-Z] && "${cells:to:1}" == . ]] || continue
        tapCell "$from"
        sleep 0.2
        tapCell "$to"
        sleep 0.3
        [ "$(count '>move piece:')" -gt "$made" ] && break
    done
    # No shuffle stands (the game is over, or every one is blocked): this game is done.
    [ "$(count '>move piece:')" -gt "$made" ] || break
    # The computer's reply and its slide, 30 s at most.
    for _ in $(seq 300); do settled $((made + 2)) && break; sleep 0.1; done
    settled $((made + 2)) || break
    sleep 0.3
done
xdotool key --window "$win" ctrl+q 2>/dev/null || true
wait $game || true
SCRIPT

thinkTimes=(0.1 0.4 0.8 2 4 8)
echo "| level | think time | moves | average | longest | longest past the think time and a tenth |"
echo "|---|---|---|---|---|---|"
for level in $levels; do
    seconds="${thinkTimes[$level]}"
    samples="$work/level$level.txt"
    : > "$samples"
    # Games until MOVES computer moves are measured (a lost game ends sooner), five at most.
    for _ in 1 2 3 4 5; do
        rm -rf "$work/data"
        mkdir -p "$work/data"
        echo "splash = off" > "$work/data/desktop_host.conf"
        "$build/bin/screens_seed_store" "$work/data" difficulty "$level" no-tips no-sound
        xvfb-run -a -s '-screen 0 1280x1024x24' bash "$work/play.sh" "$build" "$work/data" \
            "$work/log.txt" $((moves - $(wc -l < "$samples"))) || true
        sed -nE 's/.*AIThik end# time: ([0-9.]+).*/\1/p' "$work/log.txt" >> "$samples"
        [ "$(wc -l < "$samples")" -ge "$moves" ] && break
    done
    awk -v level="$level" -v seconds="$seconds" '
        { ms = $1 * 1000; sum += ms; if (ms > worst) worst = ms; n++ }
        END {
            if (n == 0) { printf "| %d | %s s | 0 | | | |\n", level, seconds; exit }
            printf "| %d | %s s | %d | %.0f ms | %.0f ms | %+.0f ms |\n", level, seconds, n,
                   sum / n, worst, worst - 1100 * seconds
        }' "$samples"
done
