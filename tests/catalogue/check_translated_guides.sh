#!/usr/bin/env bash
# Every translated user guide (resources/guide/LL/index.html) is a whole translation of the English
# page: it says which language it is in, has the English page's sections under the same anchors,
# and shows the screenshot the English page shows, from the guide's own folder.
#   tests/catalogue/check_translated_guides.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
guide="$root/resources/guide"

failed=0
fail() {
    echo "check_translated_guides: $*" >&2
    failed=1
}
anchors() { grep -o ' id="[^"]*"' "$1" | tr '\n' ' '; }
pictures() { grep -o ' src="[^"]*"' "$1" | sed 's/^ src="//; s/"$//'; }

english_anchors="$(anchors "$guide/index.html")"
# The English page's pictures as a page one folder down reaches them.
shared_pictures="$(pictures "$guide/index.html" | sed 's|^|../|' | tr '\n' ' ')"
for page in "$guide"/*/index.html; do
    [ -e "$page" ] || continue
    language="$(basename "$(dirname "$page")")"
    # html lang takes a hyphen where the catalogues' names take an underscore (zh_CN, zh-CN).
    grep -q "<html lang=\"${language/_/-}\">" "$page" || fail "$language: <html lang> is not $language"
    [ "$(anchors "$page")" = "$english_anchors" ] ||
        fail "$language: its sections differ from the English guide's: $(anchors "$page")"
    [ "$(pictures "$page" | tr '\n' ' ')" = "$shared_pictures" ] ||
        fail "$language: shows $(pictures "$page" | tr '\n' ' '), not the English guide's $shared_pictures"
done
exit "$failed"
