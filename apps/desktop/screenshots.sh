#!/usr/bin/env bash
# Writes headless screenshots of every screen and panel of the game: at 750 x 1334 and 750 x 1624
# in Chinese and English, and the menu and a game in the other six languages.
# Usage: apps/desktop/screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: game-shots, build)
set -euo pipefail

out="${1:-game-shots}"
build="${2:-build}"
game="$build/bin/dedovid"
seeder="$build/bin/screens_seed_store"
for program in "$game" "$seeder"; do
    [ -x "$program" ] || { echo "no $program: build the project first" >&2; exit 1; }
done
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/headless_shots.sh"

# Positions (side marker last: "-" red to move, "=" black).
start="rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR-"
red_checks="4k4/9/8R/9/9/9/9/9/9/3K5-"         # rook 26 to 8 gives check
red_mates="4k4/R8/8R/9/9/9/9/9/9/3K5-"         # rook 26 to 8 mates
black_mates="3k5/9/9/9/9/9/9/8r/r8/4K4="       # rook 71 to 89 mates
computer_mates="3k5/9/9/9/P8/9/9/8r/r8/4K4-"   # pawn 36 to 27, then black mates
middlegame="3akab2/9/4b4/p3p3p/9/9/P3P3P/4B4/9/2BAKAR2-"  # rook 87 to 51, out of the book
black_perpetual="5k3/9/9/9/9/9/9/4r4/9/3K5="   # rook 67/66 checks, king 84/85 steps aside
red_perpetual="3k5/9/4R4/9/9/9/9/9/9/5K3-"     # rook 22/21 checks, king 3/4 steps aside

# The layouts' coordinates for the window height H (design units, y up); see
# tests/screens/game_run.h, which the tests share.
calc() { awk -v H="$H" "BEGIN { printf \"%.2f\", $1 }"; }
tap() { echo "tap $1 $2"; echo "wait ${3:-0.3}"; }
mode() { tap 375 "$(calc "0.45 * H + 132 * (1 - $1)")"; }
bottom_button() { tap "$(calc "375 + ($1 - ($2 - 1) * 0.5) * 130")" "$(calc "0.08 * H")"; }
continue_game() { tap 244.8 "$(calc "0.5 * H - 90")"; }
cell() { tap "$(calc "42 + 83 * ($1 % 9)")" "$(calc "0.5 * H - 318 + 74 * (9 - int($1 / 9))")" "${2:-0.05}"; }
move() { cell "$1"; cell "$2" 0.6; }
game_button() {  # index count
    tap "$(calc "375 + ($1 - ($2 - 1) * 0.5) * ($2 == 4 ? 185.7 : 205.5)")" "$(calc "(0.5 * H - 385) * 0.5")"
}
settings_button() { tap 675 "$(calc "H - 48.75")" 0.5; }
close_interstitial() { tap 375 "$(calc "0.5 * H")" 0.5; }
repeat_moves() {  # four moves, three times
    for _ in 1 2 3; do move "$1" "$2"; move "$3" "$4"; move "$2" "$1"; move "$4" "$3"; done
}

# shoot NAME [SEED_ARGS...] -- SCRIPT_LINES...: a fresh data folder with the host settings in
# $host and the store seeded (screens_seed_store arguments), the lines, then OUT/NAME.png.
shoot() {
    local name="$1"
    shift
    local seed=()
    while [ "$1" != "--" ]; do seed+=("$1"); shift; done
    shift
    local data="$work/$name-$lang-$H"
    rm -rf "$data"
    mkdir -p "$data"
    printf '%b' "$host" > "$data/desktop_host.conf"
    "$seeder" "$data" "${seed[@]}"
    local file="$out/${lang}_${H}_$name.png"
    printf '%s\n' "$@" "shot $file" "quit" > "$work/script.txt"
    "$game" --headless --script "$work/script.txt" --data "$data" --lang "$lang" \
        --size "750x$H" 2>"$work/log.txt" || { cat "$work/log.txt" >&2; exit 1; }
    echo "$file"
}

plain="splash = off\n"
for H in 1334 1624; do
    for lang in zh en; do
        host="splash = on\n"
        shoot splash -- "wait 0.5"
        host="$plain"
        shoot menu -- "wait 0.3"
        shoot about_page -- "$(bottom_button 0 3)" "wait 0.3"
        shoot continue_dialog pvp "$start" 30 -- "$(mode 1)"
        shoot chooser_top -- "$(mode 2)" "wait 0.3"
        shoot chooser_scrolled -- "$(mode 2)" "drag 375 300 375 1100 0.4" "wait 2"
        shoot game_fresh -- "$(mode 0)" "wait 0.3"
        shoot selected_with_tips -- "$(mode 1)" "$(cell 64 0.3)"
        shoot computer_thinking difficulty 0 pvc "$middlegame" 3 -- "$(mode 0)" \
            "$(continue_game)" "$(move 87 51)"
        shoot banner_capture -- "$(mode 1)" "$(move 64 1)"
        shoot banner_check pvp "$red_checks" 3 -- "$(mode 1)" "$(continue_game)" "$(move 26 8)"
        shoot banner_mate pvp "$red_mates" 3 -- "$(mode 1)" "$(continue_game)" "$(move 26 8)"
        shoot hint -- "$(mode 1)" "$(game_button 1 3)" "wait 0.5"
        shoot reward_offer_hint hints 0 -- "$(mode 1)" "$(game_button 1 3)"
        shoot reward_offer_undo undos 0 -- "$(mode 1)" "$(move 64 67)" "$(game_button 2 3)"
        shoot reward_ad hints 0 -- "$(mode 1)" "$(game_button 1 3)" "$(continue_game)"
        shoot settings -- "$(mode 0)" "$(settings_button)"
        shoot interstitial pvc "$red_mates" 3 -- "$(mode 0)" "$(continue_game)" \
            "$(move 26 8)" "wait 3"
        shoot over_win pvc "$red_mates" 3 -- "$(mode 0)" "$(continue_game)" "$(move 26 8)" \
            "wait 3" "$(close_interstitial)"
        shoot over_loss difficulty 0 pvc "$computer_mates" 3 -- "$(mode 0)" "$(continue_game)" \
            "$(move 36 27)" "wait 3" "$(close_interstitial)"
        shoot over_red_wins pvp "$red_mates" 3 -- "$(mode 1)" "$(continue_game)" \
            "$(move 26 8)" "wait 3" "$(close_interstitial)"
        shoot over_black_wins pvp "$black_mates" 3 -- "$(mode 1)" "$(continue_game)" \
            "$(move 71 89)" "wait 3" "$(close_interstitial)"
        shoot over_swapped_colours flip pvp "$red_mates" 3 -- "$(mode 1)" "$(continue_game)" \
            "$(move 26 8)" "wait 3" "$(close_interstitial)"
        shoot over_red_wins_black_repeated pvp "$black_perpetual" 3 -- "$(mode 1)" \
            "$(continue_game)" "$(repeat_moves 67 66 84 85)" "wait 3" "$(close_interstitial)"
        shoot over_black_wins_red_repeated pvp "$red_perpetual" 3 -- "$(mode 1)" \
            "$(continue_game)" "$(repeat_moves 22 21 3 4)" "wait 3" "$(close_interstitial)"
        shoot over_draw pvp "$start" 3 -- "$(mode 1)" "$(continue_game)" \
            "$(repeat_moves 82 65 1 20)" "wait 3" "$(close_interstitial)"
        host="splash = off\nnotch = on\nbanner_room = on\n"
        shoot notch_and_banner_room -- "$(mode 0)" "wait 0.3"
    done
done
H=1334
host="$plain"
for lang in fr it de ru ko ja; do
    shoot menu -- "wait 0.3"
    shoot game -- "$(mode 1)" "$(move 64 67)"
done

# A contact sheet of them all (ImageMagick, installed by the setup), labelled by file name.
if command -v montage >/dev/null; then
    mkdir -p "$work/thumbs"
    for shot in "$out"/zh_1334_*.png "$out"/en_1334_*.png "$out"/zh_1624_*.png \
        "$out"/en_1624_*.png "$out"/[fijkdr]?_1334_*.png; do
        convert "$shot" -thumbnail 120x "$work/thumbs/$(basename "$shot")"
    done
    (cd "$work/thumbs" && montage -label '%t' -font "$DEDOVID_ASSETS/fonts/font_opposans.ttf" \
        -pointsize 9 zh_1334_*.png en_1334_*.png zh_1624_*.png en_1624_*.png \
        [fijkdr]?_1334_*.png -tile 12x -geometry +3+3 -quality 85 \
        "$out/contact_sheet.jpg")
    echo "$out/contact_sheet.jpg"
fi
