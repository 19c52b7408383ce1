# Pictures and films with no X server at all (run with DISPLAY unset): the program's and
# an example's --export and --record, and a program whose X server goes away between two
# saves.
set -euo pipefail

binary_dir=${LIVEPLOT_BINARY_DIR:?LIVEPLOT_BINARY_DIR must name the build folder}
scratch=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# "codec,width,height,pix_fmt,frames" of a film's video stream.
probe() {
  ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=codec_name,width,height,pix_fmt,nb_read_frames -of csv=p=0 "file:$1"
}

[[ -z "${DISPLAY:-}" ]] || fail "run with DISPLAY unset (DISPLAY='$DISPLAY')"
projectiles="$binary_dir/projectiles"

# 1. The program writes its picture in any format and a film of the flights.
for file in out.eps out.pdf out.svg out.png; do
  "$projectiles" --export "$file" 1 >"$file.log" 2>&1 || fail "--export $file: $(cat "$file.log")"
done
head -1 out.eps | grep -q '^%!PS-Adobe-3.0 EPSF-3.0' || fail "out.eps is no EPS"
head -c 5 out.pdf | grep -q '%PDF-' || fail "out.pdf is no PDF"
grep -q '<svg' out.svg || fail "out.svg is no SVG"
[[ $(identify -format '%wx%h' out.png) == 400x300 ]] || fail "out.png: $(identify out.png)"
"$projectiles" --record flights.mp4 1 >film.log 2>&1 || fail "--record: $(cat film.log)"
[[ $(probe flights.mp4) == "h264,400,300,yuv420p,30" ]] || fail "flights.mp4: $(probe flights.mp4)"

# A bad duration: one line, status 1, no file.
status=0
"$projectiles" --export never.png -2 >bad.txt 2>&1 || status=$?
[[ $status == 1 && $(grep -c '' bad.txt) == 1 ]] || fail "a negative duration gave $status: $(cat bad.txt)"
[[ ! -e never.png ]] || fail "a refused export wrote never.png"

# 2. An example films its live data.
"$binary_dir/examples/example_live_data" --record live.gif >live.log 2>&1 || fail "example --record: $(cat live.log)"
[[ $(probe live.gif) == "gif,640,480,bgra,90" ]] || fail "live.gif: $(probe live.gif)"

# 3. The X server goes away between two saves of one process: the second save still
#    writes its picture, and the process ends normally.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.txt &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s display.txt ]] && break; sleep 0.1; done
[[ -s display.txt ]] || fail "Xvfb did not start: $(cat xvfb.txt)"
mkfifo paths
DISPLAY=":$(head -1 display.txt)" "$binary_dir/tests/save_program" <paths >saves.txt 2>errors.txt &
program_pid=$!
exec 4>paths
echo first.png >&4
for _ in $(seq 100); do [[ -s saves.txt ]] && break; sleep 0.1; done
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
echo second.png >&4
exec 4>&-
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status == 0 ]] || fail "the program ended with $status: $(cat saves.txt errors.txt)"
[[ $(cat saves.txt) == $'saved first.png\nsaved second.png' ]] || fail "saves: $(cat saves.txt errors.txt)"
[[ $(identify -format '%wx%h' second.png) == 640x480 ]] || fail "second.png: $(identify second.png)"
echo "headless: ok"
