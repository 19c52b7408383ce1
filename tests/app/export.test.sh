# "p" writes out.eps with one console line per export; a second "p" overwrites it.
source "$(dirname "$0")/e2e_lib.sh"

start_program
press_key p
wait_for_lines 1
[[ "$(cat console.txt)" == "Writing 'out.eps'... Done!" ]] || fail "console: $(cat console.txt)"
head -1 out.eps | grep -q '^%!PS-Adobe-3.0 EPSF-3.0' || fail "out.eps is no EPS"
render out.eps out.png
[[ $(identify -format '%wx%h' out.png) == 400x300 ]] || fail "rendered size $(identify -format '%wx%h' out.png)"
(( $(count_pixels out.png 0 150 400 300 red) > 50 )) || fail "the export shows no red lines below"

echo "stale" >out.eps
press_key p
wait_for_lines 2
[[ "$(sed -n 2p console.txt)" == "Writing 'out.eps'... Done!" ]] || fail "console: $(cat console.txt)"
render out.eps again.png
quit_program
