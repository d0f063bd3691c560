#!/usr/bin/env bash
# Takes headless screenshots of every gallery page (and a few after taps and a drag).
# Usage: apps/gallery/screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]   (defaults: gallery-shots, build)
set -euo pipefail

out="${1:-gallery-shots}"
build="${2:-build}"
gallery="$build/bin/dedovid-gallery"
[ -x "$gallery" ] || { echo "no $gallery: build the project first" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export DEDOVID_ASSETS="${DEDOVID_ASSETS:-$(cd "$build" && pwd)/assets}"
scripts="$(mktemp -d)"
trap 'rm -rf "$scripts"' EXIT

shoot() {  # page, name, script lines before the shot
    local page="$1" name="$2"
    shift 2
    printf '%s\n' "$@" "wait 0.3" "shot $out/$name.png" "quit" > "$scripts/$name.txt"
    "$gallery" --headless --page "$page" --script "$scripts/$name.txt"
    echo "$out/$name.png"
}

for page in 0 1 2 3; do
    shoot "$page" "page_$page"
done
# Design units: the window is 750 wide and about 1333 high.
shoot 2 "page_2_switches_tapped" "tap 380 694" "tap 540 694"
shoot 3 "page_3_radio_and_scroll" "tap 474 1018" "drag 375 480 375 700 0.3" "wait 0.2"
