# show in a real program: it returns 0 after "q" and after the window is closed, the
# code after it runs, step and redraws happen, films are recorded, bad input reported.
source "$(dirname "$0")/show_lib.sh"

# 1. "q" ends show; the code after it runs; steps ran with redraws after them.
start_show
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status after q"
expect_returned "$(cat console.txt)" 10 5

# 2. Closing the window, as a window manager asks, ends show the same way.
start_show
"$close_window" "$wid"
wait_for_end
[[ $status == 0 ]] || fail "status $status after closing the window: $(cat stderr.txt)"
expect_returned "$(cat console.txt)" 10 5

# 3. show runs again after it returned: a second window, a second "q".
start_show --twice
press_key q
for _ in $(seq 100); do
  [[ $(grep -c '' console.txt || true) -ge 1 ]] && break
  sleep 0.1
done
sleep 0.5
wid=$(xdotool search --name '^show_program$' 2>/dev/null | head -1 || true)
[[ -n "$wid" ]] || fail "no second window: $(cat console.txt stderr.txt)"
sleep 0.5
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status after two runs"
(( $(grep -c '^show returned 0' console.txt) == 2 )) || fail "two runs printed: $(cat console.txt)"

# 4. An exception from step closes the window and leaves show, to be caught after it.
status=0
timeout 60 "$show_program" --throw-after 50 >console.txt 2>stderr.txt || status=$?
[[ $status == 3 ]] || fail "a throwing step gave status $status: $(cat console.txt stderr.txt)"
[[ $(cat console.txt) == "caught: step failed" ]] || fail "after a throwing step: $(cat console.txt)"

# 5. A film of an odd-sized window: H.264 in yuv420p, even sides.
start_show --size 321x241 --record "flight film.mp4" --fps 20
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status while recording: $(cat stderr.txt)"
probe=$(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=codec_name,width,height,pix_fmt,nb_read_frames -of csv=p=0 "file:flight film.mp4")
[[ $probe =~ ^h264,322,242,yuv420p,([0-9]+)$ ]] && (( BASH_REMATCH[1] > 0 )) || fail "film: $probe"

# 6. "v" starts and stops a recording to out.mp4; "s" writes out.png.
start_show --size 200x150
press_key v
sleep 1
press_key v
press_key s
wait_for_lines 2
press_key q
wait_for_end
[[ $status == 0 ]] || fail "status $status after v and s"
[[ $(sed -n 1p console.txt) == "Recording 'out.mp4'... Done!" ]] || fail "v said: $(cat console.txt)"
[[ $(sed -n 2p console.txt) == "Writing 'out.png'... Done!" ]] || fail "s said: $(cat console.txt)"
[[ $(identify -format '%wx%h' out.png) == 200x150 ]] || fail "out.png: $(identify out.png)"
probe=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height -of csv=p=0 out.mp4)
[[ $probe == "h264,200,150" ]] || fail "out.mp4: $probe"

# 7. Without ffmpeg, or with one that fails, the program goes on after one line,
#    writes no film, and show returns 1: the film it was asked for is not there.
mkdir -p nothing fakebin && rm -f out.mp4
printf '#!/bin/sh\n/bin/cat >/dev/null\necho "encoder broke" >&2\nexit 1\n' >fakebin/ffmpeg
chmod +x fakebin/ffmpeg
for case in "nothing:ffmpeg was not found" "fakebin:ffmpeg: encoder broke"; do
  folder=${case%%:*} reason=${case#*:}
  launcher=(env "PATH=$scratch/$folder")
  start_show --record lost.mp4
  launcher=()
  press_key q
  wait_for_end
  [[ $status == 11 ]] || fail "$folder: status $status ($(cat console.txt stderr.txt))"
  [[ $(cat console.txt) =~ ^show\ returned\ 1\ after ]] || fail "$folder: $(cat console.txt)"
  [[ $(grep -c '' stderr.txt) == 1 ]] && grep -q "cannot record 'lost.mp4': $reason" stderr.txt ||
    fail "$folder: $(cat stderr.txt)"
  [[ -z $(ls -A | grep -i 'lost') ]] || fail "$folder: a film was left: $(ls -A)"
done

# 8. No display, or a display that cannot be opened; a bad size: one line, status 1.
for display in "" ":4242"; do
  status=0
  DISPLAY=$display "$show_program" >console.txt 2>stderr.txt || status=$?
  [[ $status == 11 ]] || fail "DISPLAY='$display': status $status ($(cat stderr.txt))"
  [[ $(grep -c '' stderr.txt) == 1 ]] && grep -q "cannot open a window: no display" stderr.txt ||
    fail "DISPLAY='$display': $(cat stderr.txt)"
done
for size in 0x100 100x-3 100000x100; do
  status=0
  "$show_program" --size "$size" >console.txt 2>stderr.txt || status=$?
  [[ $status == 11 ]] || fail "size $size: status $status"
  grep -q "cannot open a window of" stderr.txt || fail "size $size: $(cat stderr.txt)"
done
# 9. Frames follow the film's clock, not the redraws: about a second of pointer moves
#    (a hundred redraws) without a step is as long a film, 30 frames a second (±10 %).
rm -f out.mp4
start_show --no-step --size 200x150
moves=()
for i in $(seq 100); do moves+=(mousemove --window "$wid" $((50 + i)) $((40 + i % 7)) sleep 0.01); done
started=$(date +%s.%N)
xdotool key --window "$wid" v "${moves[@]}" key --window "$wid" v 2>/dev/null || true
ended=$(date +%s.%N)
wait_for_lines 1
press_key q
wait_for_end
[[ $(sed -n 1p console.txt) == "Recording 'out.mp4'... Done!" ]] || fail "v said: $(cat console.txt stderr.txt)"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 out.mp4)
awk -v f="$frames" -v s="$started" -v e="$ended" 'BEGIN { d = (e - s) * 30; exit !(f >= 0.9 * d && f <= 1.1 * d + 1) }' ||
  fail "$frames frames at 30 per second for $(awk -v s="$started" -v e="$ended" 'BEGIN { print e - s }') s of pointer moves"

echo "show: all cases passed"
