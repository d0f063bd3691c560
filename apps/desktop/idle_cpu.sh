#!/usr/bin/env bash
# The desktop game's cost at rest: the processor time dedovid takes in a 450 x 800 window on a
# virtual display (Xvfb), over SECONDS on the main menu and then in a game against the computer
# that waits for the player's move, with its resident memory and threads.
# Usage: apps/desktop/idle_cpu.sh [BUILD [SECONDS]]   (defaults: build, 20)
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
seconds="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
echo "splash = off" > "$work/data/desktop_host.conf"

cat > "$work/measure.sh" <<SCRIPT
set -euo pipefail
export SDL_AUDIODRIVER=dummy
"$build/bin/dedovid" --data "$work/data" --lang en 2> "$work/log.txt" &
game=\$!
win=\$(timeout 30 xdotool search --sync --pid \$game --name '^dedovid\$' | head -1)
ticks() { awk '{ print \$14 + \$15 }' /proc/\$game/stat; }
# measure WHAT: the share of one core over the seconds, after the screen has settled.
measure() {
    sleep 3
    local before after
    before=\$(ticks)
    sleep "$seconds"
    after=\$(ticks)
    awk -v t="\$((after - before))" -v hz="\$(getconf CLK_TCK)" -v s="$seconds" -v what="\$1" \
        -v rss="\$(awk '/VmRSS/ { print \$2 }' /proc/\$game/status)" \
        -v threads="\$(awk '/Threads/ { print \$2 }' /proc/\$game/status)" \
        'BEGIN { printf "%-5s %5.1f%% of a core, resident %.0f MB, %d threads\n", what ":", \
                 100 * t / hz / s, rss / 1024, threads }'
}
measure menu
# The first mode button, a game against the computer, at (375, 0.45 H + 132) of the design.
xdotool mousemove --window "\$win" 225 361 click 1
grep -q "banner ad shown" "$work/log.txt" || { echo "the game screen did not open"; exit 1; }
measure game
kill \$game
wait \$game || true
SCRIPT
xvfb-run -a -s '-screen 0 1280x1024x24' bash "$work/measure.sh"
