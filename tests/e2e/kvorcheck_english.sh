#!/usr/bin/env bash
# kvorcheck in English where the environment asks for it, German where it does not.
# kvorcheck_english.sh KVORCHECK
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
KVORCHECK="$(realpath "$1")"
E2E_TMP="$(mktemp -d)"
trap 'rm -rf "$E2E_TMP"' EXIT
cd "$E2E_TMP" || exit 1
printf '#Tools\r\nEditor & more\r\nA very long label that is longer than thirty-six characters\r\n\tTab\r\n&Calc\r\n&Copy\r\n' >m.dat

LANG=en_US.UTF-8 LC_ALL='' "$KVORCHECK" m.dat >out 2>err
check "findings: exit code" 1 "$?"
check "the report in English" "Read as: ASCII characters only (the same in UTF-8 and in the DOS code page)
Line ends: CR LF

Page 01: Tools
    1  Editor & more
    2  A very long label that is longer tha
    3  Tab
    4  &Calc
    5  &Copy
    6
    7
    8
    9
   10

Findings:
Line 2: A lone \"&\" stands before a blank in the label: it is not shown and
  underlines a blank. Write \"&&\" for a visible \"&\".
Line 3: The line is longer than 36 characters: 23 characters are dropped, and
  only \"A very long label that is longer tha\" is shown.
Line 4: Control characters are skipped, not read as characters or line ends: 1
  tab.
Line 6: Button 4 of this page (line 5) already has the \"&\" key \"C\"; typing it
  always chooses that one. This button can only be reached with the mouse, the
  arrow keys or its digit." "$(cat out)"

# ENV | ARGUMENTS | exit code | the first line of stdout and stderr together
while IFS='|' read -r envs args rc first; do
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $envs "$KVORCHECK" $args >out 2>&1
    got=$?
    check "$envs $args: exit code" "$rc" "$got"
    check "$envs $args: first line" "$first" "$(head -n1 out)"
done <<'CASES'
LANG=en_US.UTF-8|--help|0|Usage: kvorcheck [--json] MENUFILE
LANGUAGE=fr:en LANG=de_DE.UTF-8|missing.dat|2|kvorcheck: The menu file "missing.dat" does not exist or cannot be accessed.
LC_MESSAGES=en_GB.UTF-8|--frobnicate|2|kvorcheck: unknown option "--frobnicate"
LC_ALL=en_US.UTF-8|.|2|kvorcheck: "." is a directory, not a menu file.
LANG=en_US.UTF-8|m.dat|1|Read as: ASCII characters only (the same in UTF-8 and in the DOS code page)
LANG=C.UTF-8 LANGUAGE=en|m.dat|1|Read as: ASCII characters only (the same in UTF-8 and in the DOS code page)
LANG=C LANGUAGE=en|m.dat|1|Gelesen als: nur ASCII-Zeichen (als UTF-8 und in der DOS-Codepage gleich)
LANG=de_DE.UTF-8|--help|0|Aufruf: kvorcheck [--json] MENÜDATEI
LANG=fr_FR.UTF-8|missing.dat|2|kvorcheck: Die Menüdatei „missing.dat“ gibt es nicht oder sie ist nicht zugänglich.
|m.dat|1|Gelesen als: nur ASCII-Zeichen (als UTF-8 und in der DOS-Codepage gleich)
CASES

echo "# $E2E_PASSED passed, $E2E_FAILED failed"
((E2E_FAILED == 0))
