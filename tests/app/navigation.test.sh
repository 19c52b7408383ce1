# Zoom with the wheel, pan with a left drag and go home with "h", in the projectiles
# program and in an example, exporting after each step: the exported tick labels
# change with the view and come back, positions and all, with home.
source "$(dirname "$0")/e2e_lib.sh"

exports=0

# Exports the picture and prints its texts (tick labels, title, ...) with their positions.
exported_labels() {
  press_key p
  exports=$((exports + 1))
  wait_for_lines "$exports"
  grep -E '^\(.*\) [-0-9.]+ [-0-9.]+ 12 /Helvetica S$' out.eps || true
}

# Drives the window $wid with its pointer at window pixel ($1, $2), inside a plotting area.
explore() {
  local x=$1 y=$2
  exported_labels >home.txt
  [[ -s home.txt ]] || fail "the export holds no labels"

  xdotool mousemove --window "$wid" "$x" "$y" click 4
  sleep 0.3
  exported_labels >zoomed.txt
  ! cmp -s home.txt zoomed.txt || fail "the wheel changed no tick label"

  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 \
    mousemove --window "$wid" $((x + 20)) $((y + 5)) mousemove --window "$wid" $((x + 60)) $((y + 15)) mouseup 1
  sleep 0.3
  exported_labels >panned.txt
  ! cmp -s zoomed.txt panned.txt || fail "the drag moved no tick label"

  press_key h
  sleep 0.3
  exported_labels >again.txt
  cmp -s home.txt again.txt || fail "home did not bring the labels back: $(diff home.txt again.txt)"
  [[ $(grep -vc "^Writing 'out.eps'... Done!$" console.txt) == 0 ]] || fail "console: $(cat console.txt)"
}

# The program's upper plotting area (the lower one holds seventeen axes on top of each other).
start_program
explore 200 72
quit_program

exports=0
start_titled example_line_styles "$binary_dir/examples/example_line_styles"
explore 320 240
quit_program
