#!/usr/bin/env bash
# The window program's help and command-line errors in German from the small test catalogue: they
# are printed before the toolkit starts, so the catalogue must be loaded before the command line
# is read. Without a language named it stays English.
#   tests/catalogue/check_translated_window_help.sh MARLO_UTILITY CATALOGUE.mo LOCALE_FROM_PROGRAM
set -euo pipefail
window="$1" mo="$2" fromProgram="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program finds its catalogues relative to itself, so a copy sits beside the test catalogue.
mkdir -p "$work/bin" "$work/bin/$fromProgram/de/LC_MESSAGES"
cp "$window" "$work/bin/Marlo_Utility"
cp "$mo" "$work/bin/$fromProgram/de/LC_MESSAGES/marlo-utility.mo"
program="$work/bin/Marlo_Utility"

failed=0
fail() {
    echo "check_translated_window_help: $*" >&2
    failed=1
}

status=0
LC_ALL=C.UTF-8 LANGUAGE=de "$program" --help >"$work/help.out" 2>"$work/help.err" || status=$?
[ "$status" = 0 ] || fail "--help exits $status, not 0: $(cat "$work/help.err")"
printf 'Aufruf: %s [OPTIONEN] [DATEI.ckf]\nEntwirft Tastenlayouts.\n' "$program" >"$work/want.out"
cmp -s "$work/want.out" "$work/help.out" || fail "--help is not German: $(cat "$work/help.out")"
[ ! -s "$work/help.err" ] || fail "--help wrote to stderr: $(cat "$work/help.err")"

status=0
LC_ALL=C.UTF-8 LANGUAGE=de "$program" --nope >/dev/null 2>"$work/nope.err" || status=$?
[ "$status" = 2 ] || fail "an unknown option exits $status, not 2"
printf "Marlo_Utility: unbekannte Option '--nope'\nSiehe '%s --help'.\n" "$program" >"$work/want.err"
cmp -s "$work/want.err" "$work/nope.err" || fail "the usage error is not German: $(cat "$work/nope.err")"

LC_ALL=C.UTF-8 LANGUAGE= "$program" --help >"$work/en.out" 2>&1 || true
grep -q '^Usage: .*Marlo_Utility \[OPTIONS\] \[FILE.ckf\]$' "$work/en.out" ||
    fail "without a language named the help is not English: $(cat "$work/en.out")"
exit "$failed"
