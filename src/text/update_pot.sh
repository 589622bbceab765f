#!/bin/bash
# update_pot.sh SOURCE_DIR [--check]: the German texts marked with tr(), trf() and textId() in
# src/ as po/winkvor.pot, and every po/*.po merged with it. With --check nothing is written:
# exits with 1 when po/winkvor.pot does not hold exactly the sources' messages.
set -euo pipefail
cd "$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trf \
    --keyword=textId --flag=trf:1:c-format --add-comments=TRANSLATORS: --sort-output \
    --add-location=file --package-name=WinKvor --no-wrap --files-from="$tmp/files" \
    -o "$tmp/winkvor.pot"
if [ "${2:-}" = --check ]; then
    status=0
    msgcmp --use-untranslated po/winkvor.pot "$tmp/winkvor.pot" || status=1
    msgcmp --use-untranslated "$tmp/winkvor.pot" po/winkvor.pot || status=1
    [ $status -eq 0 ] || echo "po/winkvor.pot differs from the sources: build the target pot" >&2
    exit $status
fi
sed -e '/^"POT-Creation-Date:/d' "$tmp/winkvor.pot" >po/winkvor.pot
for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" po/winkvor.pot
done
