# A left press in the layer menu column hides the one layer, and with it the whole picture.
source "$(dirname "$0")/e2e_lib.sh"

start_program
screenshot shown.png
(( $(count_pixels shown.png 0 0 400 300 ink) > 1000 )) || fail "nothing drawn at start"

left_click 10 10
sleep 0.3
screenshot hidden.png
ink=$(count_pixels hidden.png 0 0 400 300 ink)
(( ink == 0 )) || fail "$ink pixels still drawn after hiding the layer"

left_click 10 10
sleep 0.3
screenshot again.png
(( $(count_pixels again.png 0 0 400 300 ink) > 1000 )) || fail "the picture did not come back"
quit_program
