#!/usr/bin/env bash
# Installs liveplot into a temporary prefix and builds three tiny programs that use it:
# through find_package(liveplot), through pkg-config, and with add_subdirectory on
# the source tree. Each program creates a Plotter and checks a few results.
set -euo pipefail
src=${LIVEPLOT_SOURCE_DIR:?}
bin=${LIVEPLOT_BINARY_DIR:?}
work=$(mktemp -d "${TMPDIR:-/tmp}/liveplot-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs a step quietly; shows its output when it fails.
step() {
  local name=$1; shift
  if ! "$@" >"$work/$name.log" 2>&1; then
    echo "FAILED: $name: $*"; cat "$work/$name.log"; exit 1
  fi
}

# The package comes from the build under test: its compiler builds the programs,
# and a sanitizer build needs the same runtime in every program linked against it.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$bin/CMakeCache.txt")
sanitize=""
if grep -q '^LIVEPLOT_SANITIZE:BOOL=ON' "$bin/CMakeCache.txt"; then
  sanitize="-fsanitize=address,undefined"
fi
step install cmake --install "$bin" --prefix "$work/prefix"

# Both include layouts name the same header, so one file may use both.
cat >"$work/main.cpp" <<'CPP'
#include <liveplot/plotter.h>
#include <liveplot/stream.h>
#include "plotter.h"

#include <cstdio>

// The target carries its language level: the consumers below set none.
static_assert(__cplusplus >= 202002L, "liveplot::liveplot brings C++20");

int main() {
    liveplot::Plotter p;  // no window needed
    const liveplot::Sequence ticks = liveplot::tick_values(0, 1);
    p.colormap("Gray");
    liveplot::Stream s(2);
    s.push(liveplot::Sequence{1, 2, 3}, liveplot::Sequence{4, 5, 6});
    liveplot::Sequence x, y;
    s.snapshot(x, y);
    const bool ok = ticks.size() == 6 && p.cmap.size() == 64 && p.cmap.back() == liveplot::Color{1, 1, 1} &&
                    x == liveplot::Sequence{2, 3} && y == liveplot::Sequence{5, 6};
    std::printf("%s\n", ok ? "consumer ok" : "consumer wrong");
    return ok ? 0 : 1;
}
CPP

run_consumer() {
  local program=$1 output
  output=$("$program" 2>&1) || true
  [[ $output == "consumer ok" ]] || { echo "FAILED: $program printed '$output'"; exit 1; }
}

# 1. find_package against the installed CMake package.
mkdir "$work/package"
cat >"$work/package/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
find_package(liveplot 0.1 REQUIRED)
add_executable(consumer "$work/main.cpp")
target_link_libraries(consumer PRIVATE liveplot::liveplot)
CMAKE
step package-configure cmake -S "$work/package" -B "$work/package/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
step package-build cmake --build "$work/package/build"
run_consumer "$work/package/build/consumer"
echo "find_package(liveplot): ok"

# 2. pkg-config against the installed liveplot.pc.
pc=$(find "$work/prefix" -name liveplot.pc)
read -ra pc_flags <<<"$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs liveplot)"
step pkg-config-build "$cxx" -std=c++20 $sanitize "$work/main.cpp" -o "$work/pc-consumer" "${pc_flags[@]}"
run_consumer "$work/pc-consumer"
echo "pkg-config liveplot: ok"

# 3. add_subdirectory on the source tree: only the library is built, no tests or program.
mkdir "$work/subdir"
cat >"$work/subdir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
add_subdirectory("$src" liveplot)
add_executable(consumer "$work/main.cpp")
target_link_libraries(consumer PRIVATE liveplot::liveplot)
CMAKE
step subdir-configure cmake -S "$work/subdir" -B "$work/subdir/build" -DCMAKE_CXX_COMPILER="$cxx"
step subdir-build cmake --build "$work/subdir/build" -j2
run_consumer "$work/subdir/build/consumer"
for unwanted in tests bench examples projectiles; do
  if [[ -e "$work/subdir/build/liveplot/$unwanted" ]]; then
    echo "FAILED: add_subdirectory built liveplot's $unwanted"; exit 1
  fi
done
echo "add_subdirectory(liveplot): ok"

# 4. The README's first program, as printed there, against the installed package: it
#    opens its window on a virtual display, writes out.png on "s" and ends on "q".
awk '/^### A first program/ { section = 1 } section && /^```cpp/ { code = 1; next }
     code && /^```/ { exit } code { print }' "$src/README.md" >"$work/first.cpp"
grep -q 'liveplot::show' "$work/first.cpp" || { echo "FAILED: no first program in README.md"; exit 1; }
mkdir "$work/first"
cat >"$work/first/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(first LANGUAGES CXX)
find_package(liveplot 0.1 REQUIRED)
add_executable(waves "$work/first.cpp")
target_compile_options(waves PRIVATE -Wall -Wextra -Werror)
target_link_libraries(waves PRIVATE liveplot::liveplot)
CMAKE
step first-configure cmake -S "$work/first" -B "$work/first/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
step first-build cmake --build "$work/first/build"
cat >"$work/drive.sh" <<'DRIVE'
set -u
"$1" >console.txt 2>&1 &
pid=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^waves$' 2>/dev/null | head -1)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || { kill "$pid"; echo "no window"; exit 1; }
sleep 1
xdotool key --window "$wid" s
for _ in $(seq 100); do [[ -s out.png ]] && break; sleep 0.1; done
xdotool key --window "$wid" q 2>/dev/null
wait "$pid"
DRIVE
status=0
(cd "$work/first" && xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$work/drive.sh" "$work/first/build/waves") \
  >"$work/first.log" 2>&1 || status=$?
[[ $status == 0 ]] || { echo "FAILED: the first program ended with $status: $(cat "$work/first.log")"; exit 1; }
[[ $(identify -format '%wx%h' "$work/first/out.png") == 640x480 ]] || { echo "FAILED: the first program's out.png"; exit 1; }
echo "README's first program: ok"

# 5. The README's batch-job program, as printed there, with no display at all: it writes
#    its picture and its film offscreen.
awk '/^### Batch jobs/ { section = 1 } section && /^```cpp/ { code = 1; next }
     code && /^```/ { exit } code { print }' "$src/README.md" >"$work/batch.cpp"
grep -q 'liveplot::record' "$work/batch.cpp" || { echo "FAILED: no batch-job program in README.md"; exit 1; }
mkdir "$work/batch"
sed 's/first/batch/g; s/waves/decay/g' "$work/first/CMakeLists.txt" >"$work/batch/CMakeLists.txt"
step batch-configure cmake -S "$work/batch" -B "$work/batch/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
step batch-build cmake --build "$work/batch/build"
(cd "$work/batch" && env -u DISPLAY "$work/batch/build/decay") >"$work/batch.log" 2>&1 ||
  { echo "FAILED: the batch-job program: $(cat "$work/batch.log")"; exit 1; }
head -c 5 "$work/batch/decay.pdf" | grep -q '%PDF-' || { echo "FAILED: the batch job's decay.pdf"; exit 1; }
film=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=codec_name,width,height,nb_read_frames \
  -of csv=p=0 "$work/batch/decay.mp4")
[[ $film == "h264,640,480,150" ]] || { echo "FAILED: the batch job's decay.mp4: $film"; exit 1; }
echo "README's batch-job program: ok"
