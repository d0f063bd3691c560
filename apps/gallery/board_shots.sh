#!/usr/bin/env bash
# Takes headless screenshots of the board view's gallery pages: a game between two players and one
# against the computer, driven by taps at cell centres and on the buttons under the board.
# Usage: apps/gallery/board_shots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: board-shots, build)
set -euo pipefail

out="${1:-board-shots}"
build="${2:-build}"
source "$(dirname "${BASH_SOURCE[0]}")/shots_common.sh"

# Pages 9 and 10; design units, the window is 750 wide and about 1333 high. Cell centres: column
# c at x = 42 + 83 c, row r (0 at the top) at y = 1015 - 74 r. Buttons at y = 220.
shoot 9 "board_pvp_start" "wait 0.3"
shoot 9 "board_pvp_selected_with_tips" "wait 0.3" "tap 125 497" "wait 0.3"
shoot 9 "board_pvp_capture_banner" "wait 0.3" "tap 125 497" "tap 125 1015" "wait 0.7"
shoot 9 "board_pvp_illegal_toast" "wait 0.3" "tap 125 497" "tap 208 423" "wait 0.3"
shoot 9 "board_pvp_undo" "wait 0.3" "tap 125 497" "tap 125 1015" "wait 1.6" "tap 243 220" "wait 0.7"
shoot 10 "board_pvc_computer_replied" "wait 0.3" "tap 125 497" "tap 374 497" "wait 1.5"
shoot 10 "board_pvc_hint" "wait 0.3" "tap 125 497" "tap 374 497" "wait 1.5" "tap 273 220" "wait 0.5"
shoot 10 "board_pvc_give_first" "wait 0.3" "tap 568 220" "wait 0.5" "wait 1"
