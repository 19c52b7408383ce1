# The program opens its 400 x 300 window and shows the curves above and the directions below.
source "$(dirname "$0")/e2e_lib.sh"

start_program
geometry=$(xdotool getwindowgeometry "$wid")
grep -q 'Geometry: 400x300' <<<"$geometry" || fail "window geometry: $geometry"

screenshot shot.png
# Upper area: red analytic trajectories and green time samples.
red=$(count_pixels shot.png 0 0 400 150 red)
green=$(count_pixels shot.png 0 0 400 150 green)
(( red > 100 )) || fail "too few red pixels above: $red"
(( green > 100 )) || fail "too few green pixels above: $green"
# Lower area: the directions of flight in their colours.
for colour in red green blue; do
  n=$(count_pixels shot.png 0 150 400 300 "$colour")
  (( n > 50 )) || fail "too few $colour pixels below: $n"
done
press_key q
[[ $(exit_status) == 0 ]] || fail "q did not end the program with status 0"
