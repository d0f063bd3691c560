#!/usr/bin/env bash
# Takes headless screenshots of the UI toolkit's gallery pages (and a few after a key, taps, a drag).
# Usage: apps/gallery/ui_shots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: ui-shots, build)
set -euo pipefail

out="${1:-ui-shots}"
build="${2:-build}"
source "$(dirname "${BASH_SOURCE[0]}")/shots_common.sh"

# Pages 4 to 8. Taps name a button by its caption, or a list's button by its index; drags are in
# design units (the window is 750 wide and about 1333 high).
shoot 4 "ui_confirm_over_menu" "wait 0.3"
shoot 4 "ui_confirm_back_key" "wait 0.3" "key back" "wait 0.3"
shoot 5 "ui_waiting_and_toast" "wait 0.3"
shoot 5 "ui_waiting_sandglass_turned" "wait 0.5"
shoot 5 "ui_waiting_tap_blocked" "wait 0.3" "tap button toast again" "wait 0.1"
shoot 5 "ui_waiting_hidden_tap_reaches" "wait 2.1" "tap button toast again" "wait 0.1"
shoot 6 "ui_game_buttons" "wait 0.3"
shoot 7 "ui_general_buttons" "wait 0.3"
shoot 8 "ui_list_in_scroll_view" "wait 0.3"
shoot 8 "ui_list_dragged_from_a_button" "wait 0.3" "drag 139 700 139 1000 0.3" "wait 1.5"
shoot 8 "ui_list_button_tapped" "wait 0.3" "tap button puzzle 0" "wait 0.1"
