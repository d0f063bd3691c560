# The set-up every headless screenshot script shares; it is sourced after setting `out` (the folder
# the pictures go to) and `build` (the build folder). It makes `out` an absolute path, points the
# programs at the build's assets with no sound device, and gives a scratch folder `work` that is
# removed on exit.
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export DEDOVID_ASSETS="${DEDOVID_ASSETS:-$(cd "$build" && pwd)/assets}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
