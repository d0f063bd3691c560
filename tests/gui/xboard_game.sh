#!/usr/bin/env bash
# XBoard, a GUI nobody here wrote, plays dedovid-engine against itself on a virtual display:
# the first copy through uci2wb's UCI, the second through its UCCI dialect, on a fast clock, as
# a player would set it up (nothing but the engine commands). Every game must end by the rules,
# none by a forfeit, and one must run past 40 moves: a game may end sooner by the rules, so
# matches of GAMES games are played until one has, at most MATCHES of them.
# A forfeit for an illegal move counts against the engine only if the move is illegal in the
# position the adapter gave it (its debug output names each one): on a busy machine the adapter
# has been seen to lose a move XBoard sent it and hand on a wrong position, and a match that
# ends so is played again, at most VOIDS times.
# Usage: xboard_game.sh ENGINE [GAMES [MATCHES [VOIDS]]]; prints what it checked and exits
# non-zero on a fault.
set -euo pipefail
engine="$1"
games="${2:-2}"
matches="${3:-3}"
voids="${4:-3}"
PATH="$PATH:/usr/games"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# adapter_lost_the_position DEBUG_FILE ENDING: true when ENDING is a forfeit for an invalid move
# that is legal in the last position the adapter of the side that played it sent the engine.
adapter_lost_the_position() {
    local move side position answer
    move="$(sed -n 's/.*Forfeit due to invalid move: \([a-i][0-9][a-i][0-9]\).*/\1/p' <<<"$2")"
    [ -n "$move" ] || return 1
    side="$(grep -E "^[0-9]+ <(first|second) *: move $move\$" "$1" | tail -1 |
        sed -E 's/^[0-9]+ <(first|second).*/\1/')"
    [ -n "$side" ] || return 1
    position="$(grep -E "^[0-9]+ <$side *: # position " "$1" | tail -1 |
        sed -E 's/^[0-9]+ <[a-z]+ *: # position //')"
    [ -n "$position" ] || return 1
    case "$position" in *" moves "* | *" moves") ;; *) position="$position moves" ;; esac
    answer="$(printf 'position %s %s\nd\nquit\n' "$position" "$move" | "$engine")"
    grep -q 'error' <<<"$answer" && return 1
    echo "xboard_game: void match: XBoard refused $move, which is legal where the $side" \
        "engine's adapter said the game stood ($position); the adapter lost a move"
}

# match N: plays one match into $work/N/games.pgn and checks each game; sets longest, or void
# when the adapter lost the game's position.
longest=0
match() {
    local folder="$work/$1" played=0 game result ending moves
    mkdir -p "$folder"
    # XBoard reads and writes its settings under HOME: a fresh one keeps the player's out of
    # it. In match mode it plays the games and exits; the clock is 15 s a game plus 0.1 s a move,
    # and a fallen flag is not called: what is checked is the protocols and the rules, not how
    # fast a busy machine lets the engines answer.
    # XBoard's own status is kept: xvfb-run's clean-up of its temporary folder can fail while
    # other displays come and go, and that is no fault of the game.
    HOME="$folder" timeout 1200 xvfb-run -a -s "-screen 0 1024x768x24" \
        bash -c '"$@"; echo $? >"$0"' "$folder/status" \
        xboard -variant xiangqi \
        -fcp "uci2wb $engine" -scp "uci2wb -x $engine" \
        -firstOptions "UCI2WB debug output=1" -secondOptions "UCI2WB debug output=1" \
        -mg "$games" -tc 0:15 -inc 0.1 -autoCallFlag false \
        -sgf "$folder/games.pgn" -saveSettingsOnExit false -popupExitMessage false \
        -debug -nameOfDebugFile "$folder/debug.txt" >"$folder/xboard.txt" 2>&1 || true
    [ "$(cat "$folder/status" 2>/dev/null)" = 0 ] || {
        echo "xboard_game: xboard failed:"
        tail -20 "$folder/xboard.txt"
        exit 1
    }
    [ -s "$folder/games.pgn" ] || { echo "xboard_game: no game was saved"; exit 1; }
    # One line a game, comments kept for the termination and dropped for the move count.
    tr '\n' ' ' <"$folder/games.pgn" | sed 's/\[Event /\n[Event /g' | grep '^\[Event ' \
        >"$folder/games"
    while IFS= read -r game; do
        played=$((played + 1))
        result="$(grep -oE '\[Result "[^"]*"\]' <<<"$game" | head -1)"
        ending="$(grep -oE '\{[^}]*\}' <<<"$game" | tail -1)"
        moves="$(sed 's/{[^}]*}//g' <<<"$game" | grep -oE '(^| )[0-9]+\.' | tr -d ' .' |
            sort -n | tail -1)"
        echo "xboard_game: match $1, game $played: $moves moves, $result, $ending"
        case "$result" in
        *'"1-0"'* | *'"0-1"'* | *'"1/2-1/2"'*) ;;
        *) echo "xboard_game: the game has no result"; exit 1 ;;
        esac
        if grep -qiE 'time|illegal|stall|forfeit|crash|connection|claim|resign|abort' \
            <<<"$ending"; then
            if adapter_lost_the_position "$folder/debug.txt" "$ending"; then
                void=1
                return
            fi
            echo "xboard_game: the game ended by a forfeit"
            exit 1
        fi
        [ "${moves:-0}" -gt "$longest" ] && longest="$moves"
    done <"$folder/games"
    [ "$played" -eq "$games" ] || { echo "xboard_game: $played of $games games saved"; exit 1; }
}

for ((m = 1; m <= matches; m++)); do
    void=0
    match "$m"
    if [ "$void" = 1 ]; then
        voids=$((voids - 1))
        [ "$voids" -ge 0 ] || { echo "xboard_game: too many void matches"; exit 1; }
        m=$((m - 1))
        continue
    fi
    if [ "$longest" -gt 40 ]; then
        echo "xboard_game: $m match(es) of $games games, the longest $longest moves, none forfeited"
        exit 0
    fi
done
echo "xboard_game: no game of $matches matches ran past 40 moves"
exit 1
