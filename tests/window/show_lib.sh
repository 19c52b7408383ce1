# Shared steps of the tests that drive show_program: start it, wait for its end, read
# what show returned. Sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/../app/e2e_lib.sh"

show_program="$binary_dir/tests/show_program"
close_window="$binary_dir/tests/close_window"

# Starts show_program with the given arguments (through the command in $launcher,
# if any) and waits for its window while steps and redraws run (antialiased frames
# drawn by a busy processor take a while).
launcher=()
start_show() {
  start_titled show_program "${launcher[@]}" "$show_program" "$@"
  sleep 1.5
}

# Waits for the program to end; its exit status goes to $status.
wait_for_end() {
  status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end: $(cat console.txt stderr.txt)"
  wait "$pid" || status=$?
  pid=""
}

# "show returned 0 after S steps and R redraws": both counts above the minimum.
expect_returned() {
  local line=$1 min_steps=$2 min_redraws=$3
  [[ $line =~ ^show\ returned\ 0\ after\ ([0-9]+)\ steps\ and\ ([0-9]+)\ redraws$ ]] ||
    fail "unexpected line after show: '$line' ($(cat stderr.txt))"
  (( BASH_REMATCH[1] >= min_steps )) || fail "too few steps: $line"
  (( BASH_REMATCH[2] >= min_redraws )) || fail "too few redraws: $line"
}
