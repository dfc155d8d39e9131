#!/usr/bin/env bash
# Start-up to first painted canvas with a 60-picture layout, and resident memory then, for the
# real program under Xvfb. Prints the median of RUNS starts (default 9).
#   bench/startup_probe.sh [BUILD_DIR] [RUNS]
# The program, started with MARLO_FIRST_PAINT_PROBE=keys, prints the time of the first paint that
# shows keys and its resident memory, and exits.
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
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
times=()
rss=()
empty_rss=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    read -r _ painted _ kb < <(MARLO_FIRST_PAINT_PROBE=keys "$program" "$fixture/layout.ckf")
    times+=($(((painted - start) / 1000000)))
    rss+=("$kb")
    read -r _ _ _ kb < <(MARLO_FIRST_PAINT_PROBE=1 "$program")
    empty_rss+=("$kb")
done
echo "start-up to first paint, 60 pictures: median $(printf '%s\n' "${times[@]}" | median) ms" \
    "(runs: ${times[*]})"
echo "resident memory with the layout open: median $(printf '%s\n' "${rss[@]}" | median) kB"
echo "resident memory after start-up, no layout: median $(printf '%s\n' "${empty_rss[@]}" | median) kB"
