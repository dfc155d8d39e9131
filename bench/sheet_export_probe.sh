#!/usr/bin/env bash
# The vector legend sheet as whole processes: `marlo export` of 60 text keys and of the 60-picture
# layout to PDF (A4) and SVG (the surface), beside `marlo --version` (the cost of starting the
# process at all) and, when an older build is given, its PDF of the picture layout. The runs
# alternate between the commands, so a machine busy with other work slows them alike. Prints the
# median and the range of wall and processor times of RUNS runs (default 9), the ratio of each
# median wall time to that of --version, and each file's size.
#   bench/sheet_export_probe.sh [MARLO] [OLD_MARLO] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
marlo="${1:-$root/build/dev/src/cli/marlo}"
old="${2:-}"
runs="${3:-9}"
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
"$root/bench/make_picture_layout.py" "$fixture" "$marlo" >/dev/null
# The same keys with their legends alone.
python3 - "$fixture/layout.json" "$fixture/text.json" <<'PY'
import json, sys
layout = json.load(open(sys.argv[1]))
for key in layout["keys"]:
    key.pop("Image", None)
json.dump(layout, open(sys.argv[2], "w"))
PY
"$marlo" convert "$fixture/text.json" "$fixture/text.ckf" >/dev/null

names=(version text.pdf text.svg pictures.pdf pictures.svg)
commands=(
    "$marlo --version"
    "$marlo export $fixture/text.ckf $fixture/text.pdf"
    "$marlo export $fixture/text.ckf $fixture/text.svg"
    "$marlo export $fixture/layout.ckf $fixture/pictures.pdf"
    "$marlo export $fixture/layout.ckf $fixture/pictures.svg"
)
if [ -n "$old" ]; then
    names+=(old-pictures.pdf)
    commands+=("$old export $fixture/layout.ckf $fixture/old-pictures.pdf")
fi
declare -A wall cpu
for ((i = 0; i < runs; i++)); do
    for n in "${!names[@]}"; do
        read -r w u s < <(/usr/bin/time -f "%e %U %S" ${commands[$n]} 2>&1 >/dev/null | tail -1)
        wall[$n]+="$(awk -v t="$w" 'BEGIN {print int(t * 1000 + 0.5)}') "
        cpu[$n]+="$(awk -v u="$u" -v s="$s" 'BEGIN {print int((u + s) * 1000 + 0.5)}') "
    done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
range() { tr ' ' '\n' | grep . | sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {print lo "-" hi}'; }
base="$(echo "${wall[0]}" | median)"
for n in "${!names[@]}"; do
    m="$(echo "${wall[$n]}" | median)"
    file="$fixture/${names[$n]}"
    size=""
    [ -f "$file" ] && size=", $(stat -c %s "$file") bytes"
    echo "${names[$n]}: wall median $m ms (range $(echo "${wall[$n]}" | range))," \
        "processor median $(echo "${cpu[$n]}" | median) ms," \
        "$(awk -v m="$m" -v b="$base" 'BEGIN {printf "%.1f", (b > 0 ? m / b : 0)}') x --version$size"
done
