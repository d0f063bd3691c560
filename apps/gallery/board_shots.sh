#!/usr/bin/env bash
# Takes headless screenshots of the board view's gallery pages: a game between two players and one
# against the computer, driven by taps at cell centres and on the buttons under the board.
# Usage: apps/gallery/board_shots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: board-shots, build)
set -euo pipefail

out="${1:-board-shots}"
build="${2:-build}"
source "$(dirname "${BASH_SOURCE[0]}")/shots_common.sh"

# Pages 9 and 10. Taps name a cell by its grid index (row 0 at the top, 9 cells a row) or a
# button by its caption.
shoot 9 "board_pvp_start" "wait 0.3"
shoot 9 "board_pvp_selected_with_tips" "wait 0.3" "tap cell 64" "wait 0.3"
shoot 9 "board_pvp_capture_banner" "wait 0.3" "tap cell 64" "tap cell 1" "wait 0.7"
shoot 9 "board_pvp_illegal_toast" "wait 0.3" "tap cell 64" "tap cell 74" "wait 0.3"
shoot 9 "board_pvp_undo" "wait 0.3" "tap cell 64" "tap cell 1" "wait 1.6" "tap button Undo" "wait 0.7"
shoot 10 "board_pvc_computer_replied" "wait 0.3" "tap cell 64" "tap cell 67" "wait 1.5"
shoot 10 "board_pvc_hint" "wait 0.3" "tap cell 64" "tap cell 67" "wait 1.5" "tap button Hint" \
    "wait 0.5"
shoot 10 "board_pvc_give_first" "wait 0.3" "tap button Give first" "wait 0.5" "wait 1"
