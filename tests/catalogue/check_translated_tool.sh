#!/usr/bin/env bash
# marlo in German from a small test catalogue: a usage error is translated, the layout it prints
# for scripts is the same byte for byte, and the C locale keeps English whatever LANGUAGE says.
#   tests/catalogue/check_translated_tool.sh MARLO CATALOGUE.mo LOCALE_FROM_PROGRAM LAYOUT.ckf
set -euo pipefail
marlo="$1" mo="$2" fromProgram="$3" layout="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program finds its catalogues relative to itself, so a copy sits beside the test catalogue.
mkdir -p "$work/bin" "$work/bin/$fromProgram/de/LC_MESSAGES"
cp "$marlo" "$work/bin/marlo"
cp "$mo" "$work/bin/$fromProgram/de/LC_MESSAGES/marlo-utility.mo"
tool="$work/bin/marlo"

failed=0
fail() {
    echo "check_translated_tool: $*" >&2
    failed=1
}

status=0
LC_ALL=C.UTF-8 LANGUAGE=de "$tool" show >"$work/de.out" 2>"$work/de.err" || status=$?
[ "$status" = 2 ] || fail "a usage error exits $status, not 2"
printf 'marlo show: 1 Dateiargument erwartet\nAufruf: marlo show FILE.ckf [--json]\n' >"$work/want.err"
cmp -s "$work/want.err" "$work/de.err" || fail "the usage error is not German: $(cat "$work/de.err")"

LC_ALL=C LANGUAGE=de "$tool" show >/dev/null 2>"$work/c.err" || true
grep -q '^usage: marlo show' "$work/c.err" || fail "the C locale does not keep English: $(cat "$work/c.err")"

for args in "show $layout" "show $layout --json"; do
    # shellcheck disable=SC2086
    LC_ALL=C LANGUAGE= "$tool" $args >"$work/en.data"
    # shellcheck disable=SC2086
    LC_ALL=C.UTF-8 LANGUAGE=de "$tool" $args >"$work/de.data"
    cmp -s "$work/en.data" "$work/de.data" || fail "marlo $args prints other data in German"
done
exit "$failed"
