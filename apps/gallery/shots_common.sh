# The set-up the gallery's screenshot scripts share; they source it after setting `out` and
# `build`. It gives `shoot PAGE NAME [SCRIPT LINE...]`: opens the page headless, runs the lines,
# writes OUT/NAME.png and prints its path.
gallery="$build/bin/dedovid-gallery"
[ -x "$gallery" ] || { echo "no $gallery: build the project first" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/headless_shots.sh"

shoot() {
    local page="$1" name="$2"
    shift 2
    printf '%s\n' "$@" "shot $out/$name.png" "quit" > "$work/$name.txt"
    "$gallery" --headless --page "$page" --script "$work/$name.txt"
    echo "$out/$name.png"
}
