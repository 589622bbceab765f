#!/usr/bin/env bash
# The MSI as an administrator uses it, in a fresh Wine prefix: a silent install, WinKvor and
# kvorcheck from the PATH in a new cmd in another folder, the README's batch loop with the
# installed WinKvor (the window in Xvfb, and the console menu in a tmux pane), a silent
# uninstall that leaves nothing of its own; then an older version installed into a folder of
# the administrator's choice and upgraded there, the older one refused over the newer, and the
# removal from that folder.
#
#   bash tests/win32/test_msi.sh STAGE/WinKvor.com REPO WINKVOR.MSI
#
# STAGE is the folder the MSI was built from (scripts/package.sh: build/windows/packages/
# winkvor-VERSION-windows-x64); the installed files must be its files. The older MSI is built
# here from the same folder with a lower version (packaging/windows/make_msi.sh).
# shellcheck disable=SC2317 # functions called through wait_until
set -u
com="$1" repo="$2" msi="$(realpath "$3")"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$repo/tests/e2e/lib.sh"
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$repo/tests/win32/lib.sh"
wine_init "$com" "$repo" # no build prefix: a fresh one
stage="$(dirname "$WINKVOR")"
socket="wkmsi-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmx kill-server 2>/dev/null; wine_cleanup' EXIT

# The folder the checks look at: the default one first, a chosen one (INSTALLDIR) later.
use_folder() {
    install_dir_w="$1"
    install_dir="$WINEPREFIX/drive_c/$(sed 's/^C://; s/\\/\//g' <<<"$1")"
}
use_folder 'C:\Program Files\WinKvor'
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
T=$'\t'
installed_files=(LICENSE.txt LIESMICH.txt README.txt WinKvor.com WinKvor.exe
    examples/beispiel.bat examples/example.bat examples/menu1.dat examples/menu2.dat
    examples/menue1.dat examples/menue2.dat kvorcheck.exe)

# run_msiexec ACTION MSI TAG [PROPERTY=VALUE]: "msiexec ACTION MSI /qn" with a verbose log;
# MSI_RC is its exit code, and the log's last line goes into the test's output for the record.
MSI_RC=""
run_msiexec() {
    local log="$E2E_TMP/$3.log"
    wine msiexec "$1" "$(unix_to_wine "$2")" /qn /l*v "$(unix_to_wine "$log")" ${4:+"$4"} \
        >/dev/null 2>&1
    MSI_RC=$?
    e2e_log "msiexec $1 $(basename "$2"): exit $MSI_RC, log ends: $(tail -n 1 "$log" 2>/dev/null |
        tr -d '\r\0')"
}
# The system PATH's entries, one a line (the empty ones left out).
path_entries() {
    wine reg query "$environment_key" /v PATH 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *PATH *REG_[A-Z_]*SZ *//p' | tr ';' '\n' | sed '/^$/d'
}
# How often WinKvor's folder stands in the PATH (with or without a closing backslash).
path_count() {
    path_entries | tr '[:upper:]' '[:lower:]' | sed 's/\\$//' |
        grep -cxF "$(tr '[:upper:]' '[:lower:]' <<<"$install_dir_w")"
}
# The Programs and Features entries named WinKvor: "KEY<TAB>DisplayVersion<TAB>Publisher".
products() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { key = $0; sub(/.*\\/, "", key); name[key] = ""; next }
        match($0, /^ +[A-Za-z]+ +REG_[A-Z_]+ +/) {
            field = $1; value = substr($0, RLENGTH + 1); data[key, field] = value
            if (field == "DisplayName") name[key] = value
        }
        END { for (k in name) if (name[k] == "WinKvor")
            printf "%s\t%s\t%s\t%s\n", k, data[k, "DisplayVersion"], data[k, "Publisher"],
                data[k, "HelpLink"] }'
}
msi_property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p { print $2 }'
}
# The files under the install folder, relative, sorted.
files_left() { (cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
# Every installed file is the staged one (the read-mes and the licence are made for the MSI).
same_as_stage() {
    local f
    for f in WinKvor.com WinKvor.exe kvorcheck.exe examples/beispiel.bat examples/menue1.dat \
        examples/menue2.dat examples/example.bat examples/menu1.dat examples/menu2.dat; do
        cmp -s "$install_dir/$f" "$stage/$f" || return 1
    done
}
# check_installed NAME MSI: the state after MSI was installed (or upgraded to).
check_installed() {
    local name="$1" version product_code
    version="$(msi_property "$2" ProductVersion)"
    product_code="$(msi_property "$2" ProductCode)"
    check "$name: the installed files" "${installed_files[*]}" "$(files_left | tr '\n' ' ' |
        sed 's/ $//')"
    check_cmd "$name: the programs and examples are the packaged ones" same_as_stage
    check "$name: one entry in Programs and Features, this version, with publisher and help" \
        "$product_code$T$version${T}The WinKvor developers$T$install_dir_w\\README.txt" \
        "$(products)"
    check "$name: WinKvor's folder once in the system PATH" 1 "$(path_count)"
    check "$name: the read-me names the version" "WinKvor ${version%.0}" \
        "$(head -n 1 "$install_dir/README.txt" | tr -d '\r' | cut -d' ' -f1-2)"
}
# check_removed NAME PATH_BEFORE: nothing of WinKvor's is left, and the PATH is as before.
check_removed() {
    check "$1: no installed file left" "" "$(files_left)"
    check "$1: no entry in Programs and Features" "" "$(products)"
    check_cmd "$1: no record of the folder in the registry" \
        not wine reg query 'HKLM\Software\WinKvor' >/dev/null 2>&1
    check "$1: WinKvor's folder is not in the PATH" 0 "$(path_count)"
    check "$1: the other PATH entries as before" "$2" "$(path_entries)"
}

# phase NAME: how long the steps since the last phase took, for the record.
phase_start=0 # the start of this script: wine_init made the fresh prefix
phase() {
    e2e_log "$1 took $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}
phase "the fresh prefix"
path_before="$(path_entries)"
check_cmd "a fresh prefix without WinKvor" test ! -e "$install_dir"
signed=no
x86_64-w64-mingw32-objdump -p "$stage/WinKvor.exe" |
    grep -qE '^Entry 4 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Security Directory' && signed=yes
e2e_log "the packaged programs are signed: $signed"

# --- a silent install ----------------------------------------------------------------------

run_msiexec /i "$msi" install
check "msiexec /i /qn ends with 0" 0 "$MSI_RC"
check_installed "installed" "$msi"
phase "the install and its checks"

# A new cmd in another folder finds both programs through the PATH: "WinKvor" is WinKvor.com.
new_workdir
write_menu "$WK_DIR/m.dat" "#Werkzeuge" "Editor" "Rechner"
out="$(cd "$WK_DIR" && wine cmd /c 'WinKvor --version & echo rc=%errorlevel%' 2>&1 | tr -d '\r')"
check "WinKvor --version from the PATH" "$(wine "$WINKVOR" --version 2>&1 | tr -d '\r' |
    head -n 1) rc=0" "$(head -n 1 <<<"$out") $(grep -o 'rc=[0-9]*' <<<"$out")"
out="$(cd "$WK_DIR" && wine cmd /c 'kvorcheck m.dat & echo rc=%errorlevel%' 2>&1 | tr -d '\r')"
check "kvorcheck from the PATH reads the menu file" "Seite 01: Werkzeuge rc=0" \
    "$(grep -o 'Seite 01: Werkzeuge' <<<"$out") $(grep -o 'rc=[0-9]*' <<<"$out")"
# WinKvor.exe (signed or not) opens its window; the time-out ends it with 1001.
printf '@echo off\r\nWinKvor.exe m.dat 1\r\necho errorlevel=%%errorlevel%%\r\n' >"$WK_DIR/exe.bat"
wine_batch "$WK_DIR" exe.bat
check_cmd "WinKvor.exe from the PATH shows its window (signed: $signed)" wine_window 30
wb_wait_exit 30
check "WinKvor.exe ends with the time-out's 1001" "errorlevel=1001" "$(wb_out | grep errorlevel=)"

phase "WinKvor, kvorcheck and WinKvor.exe from the PATH"

# The installed English example where it lies, started from another folder by a cmd whose PATH
# lacks WinKvor's folder: it finds WinKvor.com one folder above examples\ (in a folder with a
# blank in its name), shows its menu, and "> END <" (digit 9) ends it; winkvor.dat goes to the
# current folder. The batch file is started without "call": it takes over, and cmd ends with its
# errorlevel (Wine's cmd gives 1 after "call" of a batch file, whatever that batch file left).
new_workdir
printf '%s\r\n' '@echo off' 'set "PATH=%SystemRoot%\system32;%SystemRoot%"' \
    "\"$install_dir_w\\examples\\example.bat\"" >"$WK_DIR/run_example.bat"
wine_batch "$WK_DIR" run_example.bat
if wine_window 30; then
    if [[ -n "${E2E_SHOTS:-}" ]]; then
        snap "$WK_WID" "$E2E_SHOTS/msi_installed_example.png"
    fi
    wine_keys 9
    wb_wait_exit 30
    check "the installed example.bat ends after > END <" 10 "$WB_RC"
    check_cmd "the installed example.bat says how to end it" \
        grep -q 'To quit, choose "> END <"' <(wb_out)
    check "the installed example.bat: last choice 10 saved in the current folder" \
        "$(state_hex 10 0 1)" "$(state_bytes)"
else
    fail "the installed example.bat shows its menu" "$(wb_out)"
fi
wait_until 10 wine_main_gone
phase "the installed English example"

# The README's cmd loop as it stands, with the installed WinKvor: button 3 shows the menu
# again, button 4 ("Beenden") ends the loop.
new_workdir
standard_menu "$WK_DIR/menu.dat"
readme_block bat | sed 's/$/\r/' >"$WK_DIR/loop.bat"
check_cmd "the README has its batch loop" grep -q '^WinKvor menu.dat' "$WK_DIR/loop.bat"
wine_batch "$WK_DIR" loop.bat
if wine_window 30; then
    if [[ -n "${E2E_SHOTS:-}" ]]; then
        snap "$WK_WID" "$E2E_SHOTS/msi_installed_loop.png"
    fi
    wine_keys 2
    wait_until 10 wine_main_gone
    check_cmd "the loop shows the menu again after button 3" wine_window 30 && wine_keys 3
fi
wb_wait_exit 30
# The loop ends at its last label; cmd's exit code is the errorlevel that led there.
check "the loop ends after button 4" 4 "$WB_RC"
check "the loop's winkvor.dat holds 4" "$(state_hex 4 0 1)" "$(state_bytes)"

# The same loop with the console menu (--terminal), in Wine's console in a tmux pane.
new_workdir
standard_menu "$WK_DIR/menu.dat"
readme_block bat | sed 's/^WinKvor menu.dat/WinKvor --terminal menu.dat/; s/$/\r/' \
    >"$WK_DIR/loop.bat"
cat >"$WK_DIR/run.sh" <<SH
cd $(printf '%q' "$WK_DIR")
wine cmd /c loop.bat
echo "loop-rc=\$?"
exec sleep 600
SH
tmx new-session -d -x 80 -y 25 "bash $WK_DIR/run.sh"
pane_shows() { tmx capture-pane -p | grep -qF -- "$1"; }
if wait_until 60 pane_shows "Programm 1.4"; then
    tmx send-keys 2
    wait_until 10 not pane_shows "Programm 1.4"
    check_cmd "the console loop shows the menu again after button 3" \
        wait_until 30 pane_shows "Programm 1.4"
    tmx send-keys 3
    check_cmd "the console loop ends after button 4" wait_until 30 pane_shows "loop-rc=4"
    check "the console loop's winkvor.dat holds 4" "$(state_hex 4 0 1)" "$(state_bytes)"
else
    fail "the console menu appears in the loop" "$(tmx capture-pane -p)"
fi
tmx kill-server 2>/dev/null
phase "the README's loop in the window and in the console"

# A winkvor.dat that a user's script wrote into the installed examples stays after removal;
# everything the MSI installed goes, the PATH entry too.
printf '\x04\0\0\0\0\0\0\0\x01\0\0\0' >"$install_dir/examples/winkvor.dat"
run_msiexec /x "$msi" uninstall
check "msiexec /x /qn ends with 0" 0 "$MSI_RC"
check "uninstalled: only the user's winkvor.dat is left" "examples/winkvor.dat" "$(files_left)"
rm -rf "$install_dir"
check_removed "uninstalled" "$path_before"
phase "the uninstall and its checks"

# --- an older version in a folder of the administrator's choice, upgraded --------------------
# The upgrade, the refused downgrade and the removal find the chosen folder again.

version="$(msi_property "$msi" ProductVersion)"
IFS=. read -r major minor build <<<"$version"
if ((build > 0)); then
    older="$major.$minor.$((build - 1))"
elif ((minor > 0)); then
    older="$major.$((minor - 1))"
else
    older="$((major - 1)).0"
fi
old_msi="$E2E_TMP/old/winkvor-$older-x64.msi"
bash "$repo/packaging/windows/make_msi.sh" "$stage" "$old_msi" "$older" >/dev/null
use_folder 'C:\Tools\WinKvor'
run_msiexec /i "$old_msi" install-old "INSTALLDIR=$install_dir_w"
check "msiexec /i of version $older into $install_dir_w ends with 0" 0 "$MSI_RC"
check_installed "version $older installed" "$old_msi"
run_msiexec /i "$msi" upgrade
check "the upgrade to $version ends with 0" 0 "$MSI_RC"
check_installed "upgraded from $older" "$msi"
run_msiexec /i "$old_msi" downgrade
check_cmd "the older version refuses to replace the newer" not test "$MSI_RC" = 0
check_installed "after the refused downgrade" "$msi"
run_msiexec /x "$msi" uninstall-upgraded
check "msiexec /x after the upgrade ends with 0" 0 "$MSI_RC"
check_removed "uninstalled after the upgrade" "$path_before"
check_cmd "nothing went to the default folder" \
    test ! -e "$WINEPREFIX/drive_c/Program Files/WinKvor"
phase "the older version, the upgrade, the refused downgrade and the uninstall"

e2e_finish
