#!/usr/bin/env bash
# Writes headless screenshots of every screen and panel of the game: at 750 x 1334 and 750 x 1624
# in Chinese and English, and the menu, a game, the record and the statistics in the other six
# languages.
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

# Taps name what they tap; the running screen finds it (see the README's script commands).
tap() { echo "tap $1"; echo "wait ${2:-0.3}"; }
button() { tap "button $1" "${2:-0.3}"; }  # a caption's text key or an icon's frame
cell() { tap "cell $1" "${2:-0.05}"; }
move() { cell "$1"; cell "$2" 0.6; }
close_interstitial() { tap "interstitial ad" 0.5; }
one_player="$(button str_single_mode)"
two_players="$(button str_double_mode)"
puzzles="$(button str_challenge_mode)"
go_on="$(button str_continue)"  # the saved game, in the dialog that asks
kept_games=(finished 1 0 3 1766600000 "h2e2 h9g7 h0g2 b9c7" finished 2 0 8 1766700000 "b2e2"
    finished 1 2 1 1766800000 "h2e2 h7e7")  # a win, a draw and a loss, newest last
opening="$(move 70 67; move 1 20; move 88 69)"  # 炮二平五 马2进3 马二进三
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
        shoot about_page -- "$(button str_about)" "wait 0.3"
        shoot continue_dialog pvp "$start" 30 -- "$two_players"
        shoot chooser_top -- "$puzzles" "wait 0.3"
        shoot chooser_scrolled -- "$puzzles" "drag 375 300 375 1100 0.4" "wait 2"
        shoot game_fresh -- "$one_player" "wait 0.3"
        shoot selected_with_tips -- "$two_players" "$(cell 64 0.3)"
        shoot computer_thinking difficulty 0 pvc "$middlegame" 3 -- "$one_player" \
            "$go_on" "$(move 87 51)"
        shoot banner_capture -- "$two_players" "$(move 64 1)"
        shoot banner_check pvp "$red_checks" 3 -- "$two_players" "$go_on" "$(move 26 8)"
        shoot banner_mate pvp "$red_mates" 3 -- "$two_players" "$go_on" "$(move 26 8)"
        shoot hint -- "$two_players" "$(button str_hints)" "wait 0.5"
        shoot reward_offer_hint hints 0 -- "$two_players" "$(button str_hints)"
        shoot reward_offer_undo undos 0 -- "$two_players" "$(move 64 67)" "$(button str_undo)"
        shoot reward_ad hints 0 -- "$two_players" "$(button str_hints)" "$(button str_ok)"
        shoot settings -- "$one_player" "$(button icon_settings 0.5)"
        shoot record_panel -- "$two_players" "$opening" "$(button record 0.5)"
        shoot record_review -- "$two_players" "$opening" "$(button record 0.5)" \
            "$(button icon_prev)"
        shoot statistics "${kept_games[@]}" -- "$(button str_stats 0.5)"
        shoot interstitial pvc "$red_mates" 3 -- "$one_player" "$go_on" \
            "$(move 26 8)" "wait 3"
        shoot over_win pvc "$red_mates" 3 -- "$one_player" "$go_on" "$(move 26 8)" \
            "wait 3" "$(close_interstitial)"
        shoot over_loss difficulty 0 pvc "$computer_mates" 3 -- "$one_player" "$go_on" \
            "$(move 36 27)" "wait 3" "$(close_interstitial)"
        shoot over_red_wins pvp "$red_mates" 3 -- "$two_players" "$go_on" \
            "$(move 26 8)" "wait 3" "$(close_interstitial)"
        shoot over_black_wins pvp "$black_mates" 3 -- "$two_players" "$go_on" \
            "$(move 71 89)" "wait 3" "$(close_interstitial)"
        shoot over_swapped_colours flip pvp "$red_mates" 3 -- "$two_players" "$go_on" \
            "$(move 26 8)" "wait 3" "$(close_interstitial)"
        shoot over_red_wins_black_repeated pvp "$black_perpetual" 3 -- "$two_players" \
            "$go_on" "$(repeat_moves 67 66 84 85)" "wait 3" "$(close_interstitial)"
        shoot over_black_wins_red_repeated pvp "$red_perpetual" 3 -- "$two_players" \
            "$go_on" "$(repeat_moves 22 21 3 4)" "wait 3" "$(close_interstitial)"
        shoot over_draw pvp "$start" 3 -- "$two_players" "$go_on" \
            "$(repeat_moves 82 65 1 20)" "wait 3" "$(close_interstitial)"
        host="splash = off\nnotch = on\nbanner_room = on\n"
        shoot notch_and_banner_room -- "$one_player" "wait 0.3"
    done
done
H=1334
host="$plain"
for lang in fr it de ru ko ja; do
    shoot menu -- "wait 0.3"
    shoot game -- "$two_players" "$(move 64 67)"
    shoot record_panel -- "$two_players" "$opening" "$(button record 0.5)"
    shoot statistics "${kept_games[@]}" -- "$(button str_stats 0.5)"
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
