#!/usr/bin/env bash
# `marlo export layout.ckf out.pdf` (A4, 600 dpi) of a 60-picture layout as whole processes.
# Prints the median wall and processor time of RUNS exports (default 9) and the PDF's size.
#   bench/pdf_export_probe.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/dev}"
marlo="$build/src/cli/marlo"
runs="${2:-9}"
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
"$root/bench/make_picture_layout.py" "$fixture" "$marlo"
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
times=()
cpu=()
for ((i = 0; i < runs; i++)); do
    read -r wall user system < <(/usr/bin/time -f "%e %U %S" \
        "$marlo" export "$fixture/layout.ckf" "$fixture/out.pdf" 2>&1 >/dev/null | tail -1)
    times+=("$(awk -v t="$wall" 'BEGIN {print int(t * 1000 + 0.5)}')")
    cpu+=("$(awk -v u="$user" -v s="$system" 'BEGIN {print int((u + s) * 1000 + 0.5)}')")
done
echo "marlo export .pdf (A4, 600 dpi): median $(printf '%s\n' "${times[@]}" | median) ms wall," \
    "$(printf '%s\n' "${cpu[@]}" | median) ms processor, $(stat -c %s "$fixture/out.pdf") bytes" \
    "(runs: ${times[*]})"
