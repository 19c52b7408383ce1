#!/usr/bin/env bash
# The Debian package: cpack builds liveplot-dev from the build under test; unpacked
# with dpkg-deb into a scratch root, it holds the library, both headers, the CMake
# package and the pkg-config file, and a program builds against it both ways and
# draws a PNG with save.
set -euo pipefail
bin=${LIVEPLOT_BINARY_DIR:?}
work=$(mktemp -d "${TMPDIR:-/tmp}/liveplot-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step() {
  local name=$1; shift
  "$@" >"$work/$name.log" 2>&1 || fail "$name: $* $(cat "$work/$name.log")"
}

cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$bin/CMakeCache.txt")
sanitize=""
if grep -q '^LIVEPLOT_SANITIZE:BOOL=ON' "$bin/CMakeCache.txt"; then
  sanitize="-fsanitize=address,undefined"
fi

step cpack cpack -G DEB --config "$bin/CPackConfig.cmake" -B "$work/deb"
deb=$(ls "$work"/deb/liveplot-dev_*.deb)
[[ $(dpkg-deb -f "$deb" Package) == liveplot-dev ]] || fail "package name: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in freeglut3-dev libglu1-mesa-dev libgl2ps-dev libpng-dev libx11-dev; do
  grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in usr/include/liveplot/plotter.h usr/include/liveplot/stream.h usr/include/liveplot/window.h usr/lib/libliveplot.a \
  usr/lib/cmake/liveplot/liveplotConfig.cmake usr/lib/pkgconfig/liveplot.pc; do
  [[ -f "$root/$file" ]] || fail "the package has no $file: $(cd "$root" && find . -type f)"
done

cat >"$work/main.cpp" <<'CPP'
#include <liveplot/window.h>

#include <cstdio>

struct Line : liveplot::Plotter {
    void scene() override { plot(liveplot::Sequence{0, 1, 2}, liveplot::Sequence{1, 0, 1}); }
} line;

int main() { return liveplot::save(line, "line.png", 120, 90) ? 0 : 1; }
CPP

# Runs a consumer in a scratch folder on a virtual display; it must write its PNG.
run_consumer() {
  local program=$1 run="$work/run-$(basename "$1")"
  mkdir "$run"
  (cd "$run" && xvfb-run -a -s "-screen 0 640x480x24 -noreset" "$program") >"$run.log" 2>&1 || fail "$program: $(cat "$run.log")"
  [[ $(identify -format '%wx%h' "$run/line.png") == 120x90 ]] || fail "$program wrote no 120x90 PNG"
}

mkdir "$work/cmake"
cat >"$work/cmake/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(liveplot 0.1 REQUIRED)
add_executable(consumer "$work/main.cpp")
target_link_libraries(consumer PRIVATE liveplot::liveplot)
CMAKE
step configure cmake -S "$work/cmake" -B "$work/cmake/build" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"
step build cmake --build "$work/cmake/build"
run_consumer "$work/cmake/build/consumer"
echo "find_package from the package: ok"

read -ra pc_flags <<<"$(PKG_CONFIG_PATH="$root/usr/lib/pkgconfig" pkg-config --cflags --libs liveplot)"
step pkg-config "$cxx" -std=c++20 $sanitize "$work/main.cpp" -o "$work/pc-consumer" "${pc_flags[@]}"
run_consumer "$work/pc-consumer"
echo "pkg-config from the package: ok"
