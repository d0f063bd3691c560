#!/usr/bin/env bash
# Takes headless screenshots of every gallery page (and a few after taps and a drag).
# Usage: apps/gallery/screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: gallery-shots, build)
set -euo pipefail

out="${1:-gallery-shots}"
build="${2:-build}"
source "$(dirname "${BASH_SOURCE[0]}")/shots_common.sh"

for page in 0 1 2 3; do
    shoot "$page" "page_$page" "wait 0.3"
done
# Taps name a control by its caption; drags are in design units (the window is 750 wide and
# about 1333 high).
shoot 2 "page_2_switches_tapped" "tap button tips" "tap button hints" "wait 0.3"
shoot 3 "page_3_radio_and_scroll" "tap button 业余 Amateur" "drag 375 480 375 700 0.3" "wait 0.5"
