/*
 * Builds the command line's help and version texts, answers the options that ask for them, and
 * words the notices about parameters that are passed over. The help paragraphs are constants
 * holding German message ids, several of them in a POSIX and a Windows form; helpText picks the
 * form by its flag, translates and joins them. answerUsageRequest is the way in: it classifies the
 * first parameter and either shows a text and yields an exit code, or strips a leading "--" and
 * lets the start go on. ignoredParameterLines works on the stripped list and needs to be told
 * separately whether "--" was there. Nothing is stored between calls.
 */
#include "start_exit/usage.h"

#include "menu/printable.h"
#include "platform/build_platform.h"
#include "start_exit/exit_codes.h"
#include "start_exit/timeout.h"
#include "text/translate.h"
#include "winkvor_version.h"

namespace winkvor {

namespace {

// The help is a few paragraphs, each one message in the form of its platform, so that a
// translation sees each whole and lines up its columns.
constexpr const char* kPosixUsage =
    textId("Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]\n"
           "        WinKvor -- MENÜDATEI [SEKUNDEN] [p]\n"
           "        WinKvor --terminal [--] MENÜDATEI [SEKUNDEN] [p]\n"
           "        WinKvor --help | -h\n"
           "        WinKvor --version\n");

// Lists "/?", which usageRequest accepts only when its windows flag is set, so the two have to
// change together. --terminal is absent here and named in kWindowsClosing instead.
constexpr const char* kWindowsUsage = textId("Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]\n"
                                             "        WinKvor -- MENÜDATEI [SEKUNDEN] [p]\n"
                                             "        WinKvor --help | -h | /?\n"
                                             "        WinKvor --version\n");

// Used on both platforms, which is why it speaks of the exit code and the Errorlevel side by side.
constexpr const char* kDescription =
    textId("Zeigt das Menü aus MENÜDATEI: bis zu 200 Schaltflächen auf 20 Seiten. Eine Wahl\n"
           "beendet WinKvor mit der Nummer der Schaltfläche (1 bis 200) als Exit-Code\n"
           "(Errorlevel), auf den das aufrufende Skript verzweigt.\n");

// "Also as 2nd parameter" for p matches the check in ignoredParameterLines, which takes p in
// second or third place without a notice.
constexpr const char* kPosixParameters =
    textId("  MENÜDATEI  Textdatei mit einer Zeile je Seite (\"#Titel\") oder Schaltfläche,\n"
           "             36 Zeichen je Zeile; UTF-8, UTF-16 mit Byte Order Mark oder\n"
           "             DOS-Codepage. Nach \"--\" darf ihr Name auch mit \"-\" beginnen.\n"
           "  SEKUNDEN   Zeit ohne Eingabe, nach der WinKvor mit 1001 endet\n"
           "             (eine POSIX-Shell sieht 233).\n"
           "  p          die zuletzt gewählte Schaltfläche vorwählen (auch als 2. Parameter)\n"
           "  --terminal das Menü im Terminal zeigen, auch wenn eine Anzeige da ist.\n"
           "             Ohne DISPLAY und WAYLAND_DISPLAY zeigt WinKvor es dort\n"
           "             von selbst, wenn ein Terminal da ist.\n");

// Repeats most of kPosixParameters but leaves out the shell's 233 and the --terminal entry. The
// common lines exist twice, so a change to one has to be made in the other and in the translations
// of both.
constexpr const char* kWindowsParameters =
    textId("  MENÜDATEI  Textdatei mit einer Zeile je Seite (\"#Titel\") oder Schaltfläche,\n"
           "             36 Zeichen je Zeile; UTF-8, UTF-16 mit Byte Order Mark oder\n"
           "             DOS-Codepage. Nach \"--\" darf ihr Name auch mit \"-\" beginnen.\n"
           "  SEKUNDEN   Zeit ohne Eingabe, nach der WinKvor mit 1001 endet.\n"
           "  p          die zuletzt gewählte Schaltfläche vorwählen (auch als 2. Parameter)\n");

// The same on every platform: what a script's test needs.
constexpr const char* kTesting =
    textId("Zum Testen eines Skripts ohne Person:\n"
           "  --print-label          nach einer Wahl ihre Beschriftung auf stdout schreiben\n"
           "                         (vor MENÜDATEI)\n"
           "  WINKVOR_ANSWERS=DATEI  nichts zeigen: die nächste unbenutzte Zeile der DATEI\n"
           "                         ist die Eingabe (1..200, esc, timeout, keys: Tasten)\n"
           "  WINKVOR_TRACE=DATEI    je Aufruf eine Zeile JSON an DATEI anhängen\n");

// A POSIX shell sees only the low eight bits of an exit code: 1001 = 3 * 256 + 233, hence 233.
// That is above 200, so it cannot be mistaken for a button. 126 and 127 do collide, because the
// shell uses the same numbers itself.
constexpr const char* kPosixExitCodes =
    textId("Exit-Codes:\n"
           "  0          ohne Wahl geschlossen, oder Fehleranzeige im Fenster\n"
           "  1..200     die gewählte Schaltfläche\n"
           "  1001       Zeit abgelaufen (die Shell sieht 233)\n"
           "  255        WinKvor konnte nicht laufen (etwa weder Anzeige noch Terminal)\n"
           "  126, 127   die Shell konnte WinKvor nicht ausführen (126) oder nicht\n"
           "             finden oder laden (127); Schaltflächen 126 und 127 in\n"
           "             Menüs für sh nicht belegen\n");

// Windows hands the exit code on whole, so 1001 arrives as 1001 and no second number is needed.
// The closing line about "if errorlevel N" explains the order of the tests in kBatchExample.
constexpr const char* kWindowsExitCodes =
    textId("Exit-Codes:\n"
           "  0          ohne Wahl geschlossen, oder Fehleranzeige im Fenster\n"
           "  1..200     die gewählte Schaltfläche\n"
           "  1001       Zeit abgelaufen\n"
           "  255        WinKvor konnte nicht laufen (etwa kein Fenster möglich), oder\n"
           "             Strg+C, Strg+Pause oder die Konsole geschlossen, während\n"
           "             WinKvor (WinKvor.com) wartet; gespeichert wird nichts\n"
           "  9009       cmd hat WinKvor nicht gefunden\n"
           "\"if errorlevel N\" heißt \"N oder mehr\": von der höchsten Zahl abwärts prüfen.\n");

// The README's and the man page's examples; a translation changes only the comments.
constexpr const char* kShellExample =
    textId("Beispiel (sh), das Menü wird nach jedem Programm wieder gezeigt:\n"
           "command -v WinKvor >/dev/null || { echo \"WinKvor not found\" >&2; exit 1; }\n"
           "[ -r menu.dat ] || { echo \"menu.dat not readable\" >&2; exit 1; }\n"
           "while :; do\n"
           "    WinKvor menu.dat 60 p\n"
           "    rc=$?\n"
           "    if   [ \"$rc\" -eq 233 ]; then break      # 60 s ohne Eingabe (1001)\n"
           "    elif [ \"$rc\" -gt 200 ]; then exit 1     # WinKvor lief nicht (255)\n"
           "    elif [ \"$rc\" -eq 126 ] || [ \"$rc\" -eq 127 ]; then exit 1  # nicht gestartet\n"
           "    elif [ \"$rc\" -eq 4 ]; then break        # Beenden\n"
           "    elif [ \"$rc\" -eq 2 ]; then gnome-calculator\n"
           "    elif [ \"$rc\" -eq 1 ]; then \"${EDITOR:-vi}\"\n"
           "    fi                                      # 0, 3, 11, ...: wieder das Menü\n"
           "done\n"
           "Ohne die zwei Zeilen vor der Schleife liefe sie ewig, wenn WinKvor oder die\n"
           "Menüdatei fehlt: die Fehleranzeige schließt mit 0.\n");

// The cmd tests run downwards because each one matches its number or more. 255 misses 1001 and
// stops at 201; 7 stops at 5 and shows the menu again; 0 passes them all and reaches "goto menu".
// In the PowerShell switch 1001 also fits "-gt 200", so its own case has to stand first and leave
// with exit 0 before the other is tried.
constexpr const char* kBatchExample =
    textId("Beispiel (cmd), das Menü wird nach jedem Programm wieder gezeigt:\n"
           "@echo off\n"
           "if not exist menu.dat (\n"
           "    echo menu.dat not found\n"
           "    goto ende\n"
           ")\n"
           ":menu\n"
           "WinKvor menu.dat 60 p\n"
           "if errorlevel 1001 goto ende\n"
           "if errorlevel 201 goto ende\n"
           "if errorlevel 5 goto menu\n"
           "if errorlevel 4 goto ende\n"
           "if errorlevel 3 goto menu\n"
           "if errorlevel 2 goto rechner\n"
           "if errorlevel 1 goto editor\n"
           "goto menu\n"
           ":editor\n"
           "notepad\n"
           "goto menu\n"
           ":rechner\n"
           "calc\n"
           "goto menu\n"
           ":ende\n"
           "Ohne die Prüfung vor der Schleife liefe sie ewig, wenn die Menüdatei fehlt:\n"
           "die Fehleranzeige schließt mit 0.\n"
           "\n"
           "Beispiel (PowerShell), WinKvor im PATH, als Skript menu.ps1 mit .\\menu.ps1\n"
           "gestartet (\"exit\" beendet dort das Skript, an der Eingabeaufforderung die\n"
           "ganze Sitzung):\n"
           "if (!(Get-Command WinKvor -ErrorAction Ignore)) { \"WinKvor not found\"; exit 1 }\n"
           "if (!(Test-Path menu.dat)) { \"menu.dat not found\"; exit 1 }\n"
           "$PSNativeCommandUseErrorActionPreference = $false  # ab PowerShell 7.3\n"
           "while ($true) {\n"
           "    WinKvor menu.dat 60 p\n"
           "    switch ($LASTEXITCODE) {\n"
           "        1001 { exit 0 }              # 60 s ohne Eingabe\n"
           "        { $_ -gt 200 } { exit 1 }    # WinKvor lief nicht (255)\n"
           "        4 { exit 0 }                 # Beenden\n"
           "        2 { Start-Process calc -Wait }\n"
           "        1 { Start-Process notepad -Wait }\n"
           "    }                                # 0, 3, 11, ...: wieder das Menü\n"
           "}\n"
           "Start-Process -Wait wartet auf ein Fensterprogramm. Ein Pfad mit Leerzeichen\n"
           "braucht &: & 'C:\\Program Files\\WinKvor\\WinKvor.com' menu.dat. In einer\n"
           "geplanten Aufgabe oder einem Dienst sieht niemand das Menü: SEKUNDEN angeben.\n");

// Goes through tr rather than trf, so the doubled percent signs that kWindowsClosing needs do not
// apply here.
constexpr const char* kPosixClosing =
    textId("winkvor.dat im aktuellen Verzeichnis merkt die letzte Wahl, die Farben und\n"
           "\"Immer im Vordergrund\". \"kvorcheck MENÜDATEI\" zeigt, wie WinKvor eine Menüdatei\n"
           "liest. Hilfe im Fenster: F1; mehr in \"man WinKvor\".\n");

// On Windows the closing lines also say which of the two programs the shells wait for.
constexpr const char* kWindowsClosing =
    // TRANSLATORS: shown through printf's rules: %% stands for one %.
    textId("winkvor.dat im aktuellen Verzeichnis merkt die letzte Wahl, die Farben und\n"
           "\"Immer im Vordergrund\". \"kvorcheck MENÜDATEI\" zeigt, wie WinKvor eine Menüdatei\n"
           "liest. Hilfe im Fenster: F1.\n"
           "\n"
           "Zwei Namen unter Windows:\n"
           "  WinKvor      (WinKvor.com) wartet an der Eingabeaufforderung, in PowerShell\n"
           "               und in Batch-Dateien auf die Wahl und gibt ihre Nummer zurück\n"
           "               (%%errorlevel%%, $LASTEXITCODE). Strg+C schließt das Fenster: 255.\n"
           "  WinKvor.exe  das Fensterprogramm: nur eine Batch-Datei wartet darauf; an der\n"
           "               Eingabeaufforderung und in PowerShell geht es sofort weiter.\n"
           "Mit einem Doppelklick im Explorer gestartet, zeigt WinKvor.com ein\n"
           "Konsolenfenster neben dem Menü.\n"
           "Über SSH, in einem Dienst oder einer geplanten Aufgabe (kein sichtbarer Desktop)\n"
           "zeigt WinKvor (WinKvor.com) das Menü in der Konsole; --terminal verlangt es\n"
           "auch am Desktop. Gleiche Tasten, Errorlevel und winkvor.dat.\n");

} // namespace

// Looks at the first parameter only, by exact and case-sensitive comparison. "menu.dat --help" is
// therefore an ordinary start, and so is "-- --help", where the first parameter is "--" and --help
// is left to be the menu file's name.
UsageRequest usageRequest(const Parameters& params, bool windows) {
    // front() on an empty list is undefined, so this test has to come first.
    if (params.empty()) {
        return UsageRequest::None;
    }
    const std::string& first = params.front();
    // Without the windows flag "/?" is not a request, since on POSIX it can be a path.
    if (first == "--help" || first == "-h" || (windows && first == "/?")) {
        return UsageRequest::Help;
    }
    if (first == "--version") {
        return UsageRequest::Version;
    }
    return UsageRequest::None;
}

// Takes the list by value, so the caller's own copy changes only if the result is assigned back.
// One "--" at most is removed: {"--", "--", "30"} becomes {"--", "30"}, and the second one then
// stands as the menu file's name.
Parameters withoutOptionEnd(Parameters params) {
    if (!params.empty() && params.front() == "--") {
        params.erase(params.begin());
    }
    return params;
}

// Translation happens at each call, not when the constants are set up. Each paragraph ends with
// its own line break, so the "\n" added between two of them makes an empty line; the hint after
// the closing paragraph follows without one.
std::string helpText(bool windows) {
    // Only kWindowsClosing passes through trf, with no arguments, because its "%%errorlevel%%" has
    // to come out as "%errorlevel%".
    return std::string(tr(windows ? kWindowsUsage : kPosixUsage)) + "\n" + tr(kDescription) + "\n" +
           tr(windows ? kWindowsParameters : kPosixParameters) + "\n" + tr(kTesting) + "\n" +
           tr(windows ? kWindowsExitCodes : kPosixExitCodes) + "\n" +
           tr(windows ? kBatchExample : kShellExample) + "\n" +
           (windows ? trf(kWindowsClosing, {}) : tr(kPosixClosing)) +
           std::string(text::englishHint(windows));
}

// Expects the list without its leading "--"; otherwise every position would be off by one and the
// menu file would be judged as the seconds. The checks are independent, so one call can return
// from none to four lines, in the order of the parameters.
std::vector<std::string> ignoredParameterLines(const Parameters& params, bool after_option_end) {
    std::vector<std::string> lines;
    // Each parameter quoted in a notice goes through this, as it may hold characters that cannot
    // be printed.
    const auto shown = [](const std::string& p) {
        return printableFileName(p, Unprintable::QuestionMark);
    };
    const auto preselect = [](const std::string& p) { return p == "p" || p == "P"; };
    if (params.empty()) {
        return lines;
    }
    // Only a notice: the parameter still counts as the menu file. After "--" such a name is
    // intended and draws no line, and a name with a single "-" is not reported either.
    if (!after_option_end && params[0].starts_with("--") && !isKnownOption(params[0])) {
        lines.push_back(trf("WinKvor: \"%s\" ist keine Option und wird als Menüdatei gelesen; die "
                            "Optionen nennt \"WinKvor --help\", und vor einer Menüdatei, deren "
                            "Name mit \"-\" beginnt, steht \"--\".",
                            {shown(params[0])}));
    }
    // The test is whether a number came out, not which one, so "0" and "-5" pass in silence. "$1E"
    // passes as 30, while "30 " with its trailing blank is reported.
    if (params.size() >= 2 && !preselect(params[1]) && !convertTimeout(params[1])) {
        lines.push_back(trf("WinKvor: Der zweite Parameter \"%s\" ist weder eine Zahl von "
                            "Sekunden noch \"p\" und wird übergangen.",
                            {shown(params[1])}));
    }
    // Catches swapped parameters: "menu.dat p 30" gets past the second check and is reported here
    // for "30", which is why the text names the right order.
    if (params.size() >= 3 && !preselect(params[2])) {
        lines.push_back(trf("WinKvor: Der dritte Parameter \"%s\" ist nicht \"p\" und wird "
                            "übergangen; die Sekunden stehen an zweiter Stelle, \"p\" dahinter.",
                            {shown(params[2])}));
    }
    // However many are left over, they share one line. With "menu.dat 30 p a b" the loop starts at
    // index 3 and builds "a" "b", each in quotes, with a blank before all but the first.
    if (params.size() > 3) {
        std::string rest;
        for (std::size_t i = 3; i < params.size(); ++i) {
            rest += (i > 3 ? " \"" : "\"") + shown(params[i]) + "\"";
        }
        lines.push_back(
            trf("WinKvor: Die Parameter nach dem dritten werden übergangen: %s", {rest}));
    }
    return lines;
}

// The version is an argument and not part of the message, so the message id, and with it the
// translations, stays valid when the version changes.
std::string versionText() {
    return trf("WinKvor %s\n"
               "Ein Menüprogramm für Batch-Dateien und Shell-Skripte.\n"
               "Lizenz: MIT. Copyright (c) The WinKvor developers.\n",
               {WINKVOR_VERSION});
}

// Returns the exit code when the call was a request for help or version, and nothing when the
// program should start. In the second case params has lost a leading "--", so a caller that needs
// to know about it for ignoredParameterLines has to look before this call.
std::optional<int> answerUsageRequest(Parameters& params) {
    const UsageRequest request = usageRequest(params, platform::kWindowsBuild);
    if (request == UsageRequest::None) {
        // The list is moved out and assigned again at once, so params is never left in its
        // moved-from state.
        params = withoutOptionEnd(std::move(params));
        return std::nullopt;
    }
    // Only Help and Version can arrive here; a further kind of request would get the version text
    // until it had a branch of its own.
    const std::string text =
        request == UsageRequest::Help ? helpText(platform::kWindowsBuild) : versionText();
    // A text that could not be shown must not end in 0, or a script would take the call for a
    // success.
    return showUsageText(text) ? 0 : kExitCouldNotRun;
}

} // namespace winkvor
