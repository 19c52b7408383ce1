# A window without a step waits: nothing redraws it but events, or new samples of a
# stream it draws, pushed by another thread (scripts/test also runs this under
# ThreadSanitizer, with show_program built for it).
source "$(dirname "$0")/../window/show_lib.sh"

# Without a step nothing redraws the window by itself.
start_show --no-step
sleep 1.5
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status without a step"
expect_returned "$(cat console.txt)" 0 1
[[ $(cat console.txt) =~ and\ ([0-9]+)\ redraws$ ]] && (( BASH_REMATCH[1] <= 4 )) ||
  fail "a window without a step redrew by itself: $(cat console.txt)"

# With a stream: each batch seen, none drawn twice, nothing after the last push.
start_show --stream
sleep 3
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status with a stream"
[[ $(sed -n 1p console.txt) =~ and\ ([0-9]+)\ redraws$ ]] || fail "with a stream: $(cat console.txt)"
(( BASH_REMATCH[1] >= 10 && BASH_REMATCH[1] <= 45 )) || fail "a stream of 40 pushes gave $(sed -n 1p console.txt)"
[[ $(sed -n 2p console.txt) == "drawn up to sample 39" ]] || fail "the last push was not drawn: $(cat console.txt)"

echo "waiting window: all cases passed"
