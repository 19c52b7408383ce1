# The program starts paused; "c" starts the flights, so a later export differs.
source "$(dirname "$0")/e2e_lib.sh"

start_program
press_key p
wait_for_lines 1
mv out.eps paused.eps
sleep 0.5
press_key p
wait_for_lines 2
same_picture paused.eps out.eps || fail "the picture changed while paused"

press_key c
sleep 1
press_key p
wait_for_lines 3
! same_picture paused.eps out.eps || fail "the markers did not move after 'c'"
render out.eps flying.png
quit_program
