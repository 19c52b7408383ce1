# The program opens its 400 x 300 window and shows the curves above and the directions below.
source "$(dirname "$0")/e2e_lib.sh"

start_program
geometry=$(xdotool getwindowgeometry "$wid")
grep -q 'Geometry: 400x300' <<<"$geometry" || fail "window geometry: $geometry"

screenshot shot.png
# Upper area: the green time samples trace the red analytic trajectories and, drawn
# later, lie on top of them on screen as in the export below.
green=$(count_pixels shot.png 0 0 400 150 green)
(( green > 1000 )) || fail "too few green pixels above: $green"
# Lower area: the directions of flight in their colours.
for colour in red green blue; do
  n=$(count_pixels shot.png 0 150 400 300 "$colour")
  (( n > 50 )) || fail "too few $colour pixels below: $n"
done

# The export draws in order too: the green samples lie on top of the red curves.
press_key p
wait_for_lines 1
render out.eps out.png
green=$(count_pixels out.png 0 0 400 150 green)
(( green > 1000 )) || fail "too few green pixels above in the export: $green"
quit_program
