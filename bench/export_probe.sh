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
        for ((i = 0; i < runs; i++)); do
            start=$(date +%s%N)
            "$marlo" export "$fixture/layout.ckf" "$fixture/out.$format" --client "$size" >/dev/null
            end=$(date +%s%N)
            times+=($(((end - start) / 1000000)))
        done
        echo "marlo export $size .$format: median $(printf '%s\n' "${times[@]}" | median) ms" \
            "(runs: ${times[*]})"
    done
done
