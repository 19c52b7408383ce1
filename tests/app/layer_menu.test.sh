# The layer menu opens while the pointer rests at the left edge; a left press in its
# column hides the one layer, and with it the whole picture, and a second shows it again.
source "$(dirname "$0")/e2e_lib.sh"

start_program
screenshot shown.png
(( $(count_pixels shown.png 0 0 400 300 ink) > 1000 )) || fail "nothing drawn at start"
(( $(count_pixels shown.png 0 0 24 300 blue) == 0 )) || fail "the menu shows before the pointer came near"

xdotool mousemove --window "$wid" 10 10
sleep 0.3
screenshot menu.png
(( $(count_pixels menu.png 0 0 24 20 blue) > 20 )) || fail "the menu did not open at the left edge"

left_click 10 10
sleep 0.3
screenshot hidden.png
ink=$(count_pixels hidden.png 24 0 400 300 ink)
(( ink == 0 )) || fail "$ink pixels still drawn beside the menu after hiding the layer"
(( $(count_pixels hidden.png 0 0 24 20 blue) > 20 )) || fail "the menu closed"

left_click 10 10
sleep 0.3
screenshot again.png
(( $(count_pixels again.png 24 0 400 300 ink) > 1000 )) || fail "the picture did not come back"

xdotool mousemove --window "$wid" 200 150
sleep 0.3
screenshot closed.png
(( $(count_pixels closed.png 0 0 24 300 blue) == 0 )) || fail "the menu stayed open"
quit_program
