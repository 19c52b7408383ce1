# Shared steps of the end-to-end tests: run the real projectiles program on the
# a private X server and drive it with synthetic events. Sourced, not run.
set -euo pipefail

binary_dir=${LIVEPLOT_BINARY_DIR:?LIVEPLOT_BINARY_DIR must name the build folder}
program="$binary_dir/projectiles"
scratch=$(mktemp -d)
cd "$scratch"
pid=""
wid=""
xvfb_pid=""

cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every test gets an X server of its own: tests running side by side would
# otherwise find each other's windows and overlap each other's screenshots.
start_private_display() {
  # -noreset: xdotool polling for the window must not reset the server under the program.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.txt &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s display.txt ]] && break
    sleep 0.1
  done
  [[ -s display.txt ]] || fail "Xvfb did not start: $(cat xvfb.txt)"
  export DISPLAY=":$(head -1 display.txt)"
}
start_private_display

# Starts a command (console output in console.txt, errors in stderr.txt) and waits
# for its window titled $1.
start_titled() {
  local title=$1
  shift
  "$@" >console.txt 2>stderr.txt &
  pid=$!
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
    [[ -n "$wid" ]] && break
    kill -0 "$pid" 2>/dev/null || fail "$1 ended before its window appeared: $(cat stderr.txt)"
    sleep 0.1
  done
  [[ -n "$wid" ]] || fail "no window titled '$title' appeared"
  # Let the first redraws land: on a busy processor the first antialiased frame takes a while.
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    import -window "$wid" first.png 2>/dev/null && (( $(count_pixels first.png 0 0 100000 100000 ink) > 0 )) && break
    sleep 0.1
  done
  sleep 0.3
}

# Starts the program and waits for its window.
start_program() {
  start_titled adf "$program"
}

press_key() {
  xdotool key --window "$wid" "$1" 2>/dev/null || true
}

# Left press and release at window pixel (x, y).
left_click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
}

# Waits until the console holds n lines (an export prints one line when done).
wait_for_lines() {
  for _ in $(seq 100); do
    [[ $(grep -c '' console.txt || true) -ge $1 ]] && return 0
    sleep 0.1
  done
  fail "expected $1 console lines, got: $(cat console.txt)"
}

# Presses "q" and expects the program to end with status 0.
quit_program() {
  press_key q
  local status=0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" || status=$?
  pid=""
  [[ $status == 0 ]] || fail "q ended the program with status $status"
}

screenshot() {
  import -window "$wid" "$1"
}

# Number of pixels of image $1 within the box x0 <= x < x1, y0 <= y < y1 whose
# colour matches $6: red, green, blue (plotting colours, at least half a pixel of them
# where antialiased edges blend them with white) or ink (anything not white).
count_pixels() {
  convert "$1" -depth 8 txt:- | awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v kind="$6" '
    NR > 1 {
      split($1, p, /[,:]/); x = p[1]; y = p[2]
      if (x < x0 || x >= x1 || y < y0 || y >= y1) next
      gsub(/[()]/, "", $2); split($2, c, ","); r = c[1]; g = c[2]; b = c[3]
      if (kind == "red" && r > 200 && g < 170 && b < 170) n++
      else if (kind == "green" && g > 200 && r < 170 && b < 170) n++
      else if (kind == "blue" && b > 200 && r < 170 && g < 170) n++
      else if (kind == "ink" && (r < 230 || g < 230 || b < 230)) n++
    }
    END { print n + 0 }'
}

# Whether two exports show the same picture (the creation date aside).
same_picture() {
  cmp -s <(grep -v '^%%CreationDate' "$1") <(grep -v '^%%CreationDate' "$2")
}

# Renders an EPS with ghostscript; fails the test when it does not parse.
render() {
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -r72 -sOutputFile="$2" "$1" >gs.txt 2>&1 ||
    fail "ghostscript could not render $1: $(cat gs.txt)"
}
