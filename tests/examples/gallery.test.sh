# Every example renders itself headless: the export exists, is an EPS that ghostscript
# renders at the window's size, and shows a picture, so no example silently rots.
set -euo pipefail

binary_dir=${LIVEPLOT_BINARY_DIR:?LIVEPLOT_BINARY_DIR must name the build folder}
source_dir=${LIVEPLOT_SOURCE_DIR:?LIVEPLOT_SOURCE_DIR must name the source folder}
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Fraction of pixels that are not (nearly) white.
ink_fraction() {
  convert "$1" -colorspace gray -threshold 95% -format '%[fx:1-mean]' info:
}

names=()
for source in "$source_dir"/examples/*.cpp; do
  name=$(basename "$source" .cpp)
  names+=("$name")
done
(( ${#names[@]} > 0 )) || fail "no examples in $source_dir/examples"

for name in "${names[@]}"; do
  program="$binary_dir/examples/example_$name"
  [[ -x $program ]] || fail "example_$name was not built"
  # Pictures need no display: the exports run without one.
  env -u DISPLAY "$program" --export "$name.eps" >"$name.out" 2>&1 || fail "example_$name --export failed: $(cat "$name.out")"
  head -1 "$name.eps" | grep -q '^%!PS-Adobe-3.0 EPSF-3.0' || fail "$name.eps is no EPS"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -r72 -sOutputFile="$name.png" "$name.eps" \
    >"$name.gs" 2>&1 || fail "ghostscript could not render $name.eps: $(cat "$name.gs")"
  size=$(identify -format '%wx%h' "$name.png")
  [[ $size == 640x480 ]] || fail "$name.png is $size, not the window's 640x480"
  ink=$(ink_fraction "$name.png")
  awk -v f="$ink" 'BEGIN { exit !(f > 0.02) }' || fail "$name.png is nearly blank (ink $ink)"
  grep -q ') [0-9.]* [0-9.]* 12 /Helvetica S' "$name.eps" || fail "$name.eps holds no text"
done

# A bad export is reported instead of opening a window.
program="$binary_dir/examples/example_${names[0]}"
status=0
"$program" --export >missing.txt 2>&1 || status=$?
[[ $status != 0 ]] || fail "--export without a file reported success"
grep -q "cannot export" missing.txt || fail "--export without a file says nothing: $(cat missing.txt)"
status=0
"$program" --export "$scratch/no/such/folder/x.eps" >unwritable.txt 2>&1 || status=$?
[[ $status != 0 ]] || fail "an export into a missing folder reported success"
status=0
"$program" --export picture.bmp >unknown.txt 2>&1 || status=$?
[[ $status != 0 ]] || fail "an export to an unknown format reported success"
"$program" --export picture.png || fail "a PNG export failed"
[[ $(identify -format '%wx%h' picture.png) == 640x480 ]] || fail "picture.png: $(identify picture.png)"
"$program" --export picture.svg || fail "an SVG export failed"
grep -q '<svg' picture.svg || fail "picture.svg is no SVG"

# Run normally, every example opens its window, titled after the program, and quits on "q".
for name in "${names[@]}"; do
  "$binary_dir/examples/example_$name" >"$name.console" 2>&1 &
  pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^example_$name\$" 2>/dev/null | head -1 || true)
    [[ -n "$wid" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "example_$name ended before its window appeared: $(cat "$name.console")"
    sleep 0.1
  done
  [[ -n "$wid" ]] || { kill "$pid"; fail "example_$name opened no window"; }
  # A key sent before the window is ready is lost: press again until the program ends.
  for _ in $(seq 20); do
    xdotool key --window "$wid" q 2>/dev/null || true
    sleep 0.2
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "example_$name did not quit on q"; }
  status=0
  wait "$pid" || status=$?
  [[ $status == 0 ]] || fail "example_$name ended with status $status after q"
done
echo "rendered and ran ${#names[@]} examples"
