#!/usr/bin/env bash
# Makes the catalogue template from the sources and checks that it holds texts marked in every
# way and from the bottom layer to the top, the desktop entry's and the AppStream metadata's
# texts and the file type's name, with their placeholders flagged for msgfmt's checks, and none of
# the words that files and scripts read back; then that every translation holds every text of the
# template.
#   tests/catalogue/check_catalogue.sh OUT.pot
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
pot="$1"
"$root/scripts/update-catalogue" "$pot"

failed=0
fail() {
    echo "check_catalogue: $*" >&2
    failed=1
}
# The template holds the text (short enough that xgettext writes it on one line).
holds() { grep -Fxq "msgid \"$1\"" "$pot"; }

for text in \
    'Key test mode on' \
    'No key sends %1' \
    'Save File Success!' \
    'Keyboard is disconnected! ' \
    'Write To Keyboard Fail!' \
    'Export Bitmap Fail!' \
    'Touch delay' \
    'Key Rect (mm)' \
    'Choose at least one modify key!' \
    'Italic' \
    'usage: %1' \
    'no problems' \
    'Undo %1' \
    'Paste into Key Table' \
    'Open Recent' \
    'Keys, in reading order' \
    'Keyboard Layout Designer' \
    'keyboard;POS;layout;legend;' \
    'Design key layouts for the programmable POS keyboard' \
    'Keyboard layout'; do
    holds "$text" || fail "no text \"$text\""
done
grep -Fxq 'msgid_plural "%1 of %2 keyboards written"' "$pot" || fail "no plural form"
grep -B1 -Fx 'msgid "No key sends %1"' "$pot" | grep -Fxq '#, qt-format' ||
    fail "placeholders are not flagged qt-format"
if grep -q 'c-format' "$pot"; then
    fail "a text is flagged c-format: % before a letter reads as a printf directive"
fi
# Line ends belong to the log, not to the catalogue.
if grep -q '^msgid ".*\\r\\n"$' "$pot"; then
    fail "a text holds the log's line end"
fi
for word in 'TouchDelay' '[Setting2]' 'Label Align' 'lfFaceName' 'MiddleCenter' 'shortcut key'; do
    if holds "$word"; then fail "\"$word\" is read back by programs and must not be translated"; fi
done
# Every translation holds every text of the template, compiles with its placeholders and plural
# forms checked, and leaves no text untranslated or fuzzy.
for po in "$root"/po/*.po; do
    [ -e "$po" ] || continue
    if ! missing="$(LC_ALL=C msgcmp "$po" "$pot" 2>&1)"; then
        fail "$(basename "$po") lacks texts of the template (msgmerge it and translate them): $missing"
    fi
    if ! stats="$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)"; then
        fail "$(basename "$po") does not compile: $stats"
        continue
    fi
    case "$stats" in
        *untranslated* | *fuzzy*) fail "$(basename "$po"): $stats" ;;
    esac
done
exit "$failed"
