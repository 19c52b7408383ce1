# Keys are compared exactly: "P" and "Q" do nothing; "q" ends the program with status 0.
source "$(dirname "$0")/e2e_lib.sh"

start_program
press_key P
press_key Q
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Q ended the program"
[[ ! -e out.eps ]] || fail "P wrote out.eps"
[[ ! -s console.txt ]] || fail "console: $(cat console.txt)"
quit_program
