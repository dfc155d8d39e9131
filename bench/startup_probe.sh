#!/usr/bin/env bash
# Start-up to a painted canvas with a 60-picture layout, and resident memory then, for the real
# program under Xvfb. Prints the median and range of RUNS starts (default 9).
#   bench/startup_probe.sh [BUILD_DIR] [RUNS]
# first_paint_probe (bench/first_paint_probe.cpp) starts the program, reads its window back from
# the X server until the canvas has settled, and ends it; the program itself is not told.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/dev}"
runs="${2:-9}"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$runs"
fi
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
"$root/bench/make_picture_layout.py" "$fixture" "$build/src/cli/marlo"
program="$build/src/app/Marlo_Utility"
probe="$build/bench/first_paint_probe"
# Recovery copies of the ended windows stay in the fixture, not in the user's folder.
export XDG_STATE_HOME="$fixture/state"
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
range() { sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {print lo "-" hi}'; }
times=()
rss=()
empty_rss=()
for ((i = 0; i < runs; i++)); do
    read -r _ painted _ kb < <("$probe" "$program" "$fixture/layout.ckf")
    times+=("$painted")
    rss+=("$kb")
    read -r _ _ _ kb < <("$probe" "$program")
    empty_rss+=("$kb")
done
echo "start-up to painted canvas, 60 pictures: median $(printf '%s\n' "${times[@]}" | median) ms," \
    "range $(printf '%s\n' "${times[@]}" | range) ms (runs: ${times[*]})"
echo "resident memory with the layout open: median $(printf '%s\n' "${rss[@]}" | median) kB," \
    "range $(printf '%s\n' "${rss[@]}" | range) kB"
echo "resident memory after start-up, no layout: median" \
    "$(printf '%s\n' "${empty_rss[@]}" | median) kB, range $(printf '%s\n' "${empty_rss[@]}" | range) kB"
