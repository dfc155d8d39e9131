#!/usr/bin/env bash
# `marlo export` of a 60-picture layout as whole processes, at 1150 x 698 and 3840 x 2160 client
# sizes. Prints the median wall time of RUNS exports (default 11) for each.
#   bench/export_probe.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/dev}"
runs="${2:-11}"
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
marlo="$build/src/cli/marlo"
"$root/bench/make_picture_layout.py" "$fixture" "$marlo"
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
for size in 1150x698 3840x2160; do
    for format in bmp png; do
        times=()
        cpu=()
        for ((i = 0; i < runs; i++)); do
            # Wall time, and the processor time of the process (user + system), which a machine
            # busy with other work leaves nearly unchanged.
            read -r wall user system < <(/usr/bin/time -f "%e %U %S" \
                "$marlo" export "$fixture/layout.ckf" "$fixture/out.$format" --client "$size" \
                2>&1 >/dev/null | tail -1)
            times+=("$(awk -v t="$wall" 'BEGIN {print int(t * 1000 + 0.5)}')")
            cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN {print int((u + s) * 1000 + 0.5)}')")
        done
        echo "marlo export $size .$format: median $(printf '%s\n' "${times[@]}" | median) ms" \
            "wall, $(printf '%s\n' "${cpu[@]}" | median) ms processor (runs: ${times[*]})"
    done
done
