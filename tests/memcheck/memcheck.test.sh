#!/usr/bin/env bash
# valgrind memcheck over a short redraw sequence of a demanding scene: no invalid
# reads or writes, no uses of uninitialised values anywhere in liveplot's code.
set -euo pipefail
bin="$LIVEPLOT_BINARY_DIR/tests/memcheck_scene"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Only errors with a liveplot frame count: the GL driver's JIT code is outside our reach.
status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=no \
  --suppressions="$LIVEPLOT_SOURCE_DIR/tests/memcheck/driver.supp" --xml=yes --xml-file=memcheck.xml \
  "$bin" >/dev/null 2>valgrind.log || status=$?
ours=$(python3 - memcheck.xml <<'PY'
import sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
count = 0
for err in tree.getroot().iter('error'):
    if (err.findtext('kind') or '').startswith('Leak_'):
        continue  # the driver's own allocations at exit; leaks are LeakSanitizer's job
    objs = [f.findtext('obj') or '' for f in err.iter('frame')]
    fns = [f.findtext('fn') or '' for f in err.iter('frame')]
    if any('liveplot' in fn or 'memcheck_scene' in o for fn, o in zip(fns, objs)):
        count += 1
        print(err.findtext('kind'), fns[:6], file=sys.stderr)
print(count)
PY
)
if [[ "$ours" != 0 ]]; then
  echo "memcheck: $ours error(s) in liveplot code"
  exit 1
fi
if [[ $status -ne 0 && $status -ne 99 ]]; then
  echo "the scene failed under valgrind (status $status)"; cat valgrind.log; exit 1
fi
[[ -s out.eps ]] || { echo "the export wrote nothing"; exit 1; }
echo "memcheck: clean"
