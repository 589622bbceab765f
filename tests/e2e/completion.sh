#!/usr/bin/env bash
# The bash completion of WinKvor and kvorcheck: options where an option may stand, file names
# for the menu file, "p" after it, nothing after the last parameter.
# completion.sh REPO
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=../../completions/WinKvor
source "$1/completions/WinKvor"
E2E_TMP="$(mktemp -d)"
trap 'rm -rf "$E2E_TMP"' EXIT
cd "$E2E_TMP" || exit 1
touch menue1.dat menue2.dat 'my menu.dat' other.txt

# complete WORDS...: the completions of the last word, sorted, one line.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _winkvor_complete
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd'|'
}

# words (space-separated, "_" for an empty word) | completions
while IFS='|' read -r words expected; do
    read -r -a list <<<"$words"
    for i in "${!list[@]}"; do [[ "${list[i]}" == _ ]] && list[i]=""; done
    check "complete: $words" "$expected" "$(complete_words "${list[@]}" | sed 's/|/,/g')"
done <<'CASES'
WinKvor --|--,--help,--terminal,--version
WinKvor --t|--terminal
WinKvor men|menue1.dat,menue2.dat
WinKvor my|my menu.dat
WinKvor --terminal men|menue1.dat,menue2.dat
WinKvor --terminal --|--,--help,--terminal,--version
WinKvor -- --|
WinKvor menue1.dat _|p
WinKvor menue1.dat 30 _|p
WinKvor menue1.dat 30 p _|
kvorcheck --j|--json
kvorcheck --json men|menue1.dat,menue2.dat
kvorcheck menue1.dat _|
CASES

echo "# $E2E_PASSED passed, $E2E_FAILED failed"
((E2E_FAILED == 0))
