#include "engine/help_texts.h"

#include "platform/build_platform.h"
#include "text/language.h"
#include "text/line_ends.h"
#include "text/translate.h"
#include "winkvor_examples.h"
#include "winkvor_version.h"

#include <array>
#include <string_view>

namespace winkvor {

namespace {

constexpr std::array<const char*, kHelpPageCount> kTabs{
    textId("Info"),           textId("Navigation"), textId("Kompatibilität"),
    textId("Programmierung"), textId("Beispiel"),   textId("Fehlercodes")};

// Each page is one message, so that a translation sees it whole. Windows users call the
// program from a batch file and test its errorlevel; elsewhere a shell script tests its exit
// code, and nothing about DOS or old Windows holds there.

constexpr const char* kInfoWindows = textId(
    // TRANSLATORS: the Info page on Windows. %1$s is the program's name (WinKvor.exe in the
    // window, WinKvor.com in the console), %2$s the way out of the view: "Alt+F4" in quotes in
    // the window, Esc in the console.
    R"(Das Programm (%1$s) ist ein einfacher Programm-Manager: Es verwaltet, das heißt startet, bis zu 200 Programme in 20 Gruppen zu je 10 Programmen, eine Art Startmenü.

Es wird aus einer Batch-Datei (oder einem Shell-Skript) aufgerufen, die anhand des Errorlevels verzweigt. Die Zahl im Statusfeld rechts unten ist die Programmnummer; sie wird als Errorlevel an die Batch-Datei zurückgegeben. Zeigt der Mauszeiger auf eine Schaltfläche, so zeigt das Statusfeld deren Nummer.

Das Beenden mit %2$s liefert keinen Errorlevel (Errorlevel 0).

Zeitfunktion: Ist als zweiter Parameter eine Zeit in Sekunden angegeben, beendet sich das Programm nach dieser Zeit ohne Eingabe von selbst mit Errorlevel 1001 (eine POSIX-Shell sieht 233). Jeder Tastendruck, jeder Mausklick, jede Drehung des Mausrads und jede Mausbewegung lässt die Zeit neu beginnen. Ein aktiver Timer wird durch "*" im Statusfeld gekennzeichnet.

Achtung: Das Programm ist möglicherweise nur unter Windows NT und seinen Nachfolgern verwendbar, nicht unter Windows 3.11 oder 95, da bisher kein Weg gefunden wurde, diese im DOS-Fenster warten zu lassen, bis das Programm beendet ist.)");

constexpr const char* kInfoPosix = textId(
    // TRANSLATORS: the Info page on Linux and other POSIX systems. %1$s is the program's name
    // (WinKvor), %2$s the way out of the view: "Alt+F4" in quotes in the window, Esc in the
    // terminal.
    R"(Das Programm (%1$s) ist ein einfacher Programm-Manager: ein Menü aus bis zu 200 Programmen in 20 Gruppen zu je 10 Programmen, eine Art Startmenü.

Es wird aus einem Shell-Skript aufgerufen, das anhand des Exit-Codes verzweigt. Die Zahl im Statusfeld rechts unten ist die Programmnummer; mit ihr als Exit-Code endet das Programm, und das Skript findet sie in "$?". Zeigt der Mauszeiger auf eine Schaltfläche, so zeigt das Statusfeld deren Nummer.

Das Beenden mit %2$s wählt nichts (Exit-Code 0).

Zeitfunktion: Ist als zweiter Parameter eine Zeit in Sekunden angegeben, beendet sich das Programm nach dieser Zeit ohne Eingabe von selbst mit dem Exit-Code 1001, den die Shell als 233 sieht. Jeder Tastendruck, jeder Mausklick, jede Drehung des Mausrads und jede Mausbewegung lässt die Zeit neu beginnen. Ein aktiver Timer wird durch "*" im Statusfeld gekennzeichnet.

Mehr in "man WinKvor" und "WinKvor --help".)");

constexpr const char* kNavigationWindow = textId(
    // TRANSLATORS: in the key table a tab stands between a key and its meaning; the window
    // lines the meanings up at a tab stop. Keep one tab per row.
    "Das Programm soll möglichst einfach zu bedienen sein: Eine Schaltfläche anklicken startet "
    "das Programm dahinter; die Register \"01\" bis \"20\" wählen die Seite.\n"
    "\n"
    "Die Tasten:\n"
    "+, -, PU, PD, Pos1, Ende, ESC, 0..9\n"
    "\n"
    "+ oder PD (Bild ab)\tnächste Seite\n"
    "- oder PU (Bild auf)\tvorige Seite\n"
    "Pos1\terste Seite\n"
    "Ende\tletzte Seite\n"
    "Pfeiltasten\tAuswahl bewegen\n"
    "Enter\tausgewählte Schaltfläche wählen\n"
    "0..9\tSchaltfläche mit dieser Nummer wählen\n"
    "ESC\tohne Auswahl beenden\n"
    "F1\tdiese Hilfe\n"
    "\n"
    "Ein unterstrichener Buchstabe in einer Beschriftung wählt diese Schaltfläche ebenfalls, "
    "mit oder ohne Alt.\n"
    "\n"
    "Ein Klick mit der rechten Maustaste, Umschalt+F10 oder die Menütaste (oder die "
    "Schaltfläche \"O\") öffnet ein kleines Menü, mit dem sich das Aussehen ein wenig ändern "
    "lässt (\"Toggle Style\"). Besonders nützlich ist \"Immer im Vordergrund\".");

constexpr const char* kNavigationTextScreen = textId(
    // TRANSLATORS: the Navigation page in a terminal, which may or may not report the mouse.
    // In the key table a tab stands between a key and its meaning; keep one tab per row.
    "Das Programm soll möglichst einfach zu bedienen sein: Eine Schaltfläche anklicken startet "
    "das Programm dahinter, wo das Terminal die Maus meldet; die Registernummern \"01\" bis "
    "\"20\" wählen die Seite.\n"
    "\n"
    "Die Tasten:\n"
    "+, -, PU, PD, Pos1, Ende, ESC, 0..9\n"
    "\n"
    "+ oder PD (Bild ab)\tnächste Seite\n"
    "- oder PU (Bild auf)\tvorige Seite\n"
    "Pos1\terste Seite\n"
    "Ende\tletzte Seite\n"
    "Pfeiltasten\tAuswahl bewegen\n"
    "Enter\tausgewählte Schaltfläche wählen\n"
    "0..9\tSchaltfläche mit dieser Nummer wählen\n"
    "ESC\tohne Auswahl beenden\n"
    "F1 oder ?\tdiese Hilfe\n"
    "F2\tdas kleine Menü\n"
    "\n"
    "Ein unterstrichener Buchstabe in einer Beschriftung wählt diese Schaltfläche ebenfalls, "
    "mit oder ohne Alt.\n"
    "\n"
    "F2 oder ein Klick mit der rechten Maustaste öffnet ein kleines Menü, mit dem sich das "
    "Aussehen ein wenig ändern lässt (\"Toggle Style\"). \"Immer im Vordergrund\" wirkt nur im "
    "Fenster.");

constexpr const char* kNavigationConsole = textId(
    // TRANSLATORS: the Navigation page in a Windows console, which always reports the mouse.
    // In the key table a tab stands between a key and its meaning; keep one tab per row.
    "Das Programm soll möglichst einfach zu bedienen sein: Eine Schaltfläche anklicken startet "
    "das Programm dahinter; die Registernummern \"01\" bis \"20\" wählen die Seite.\n"
    "\n"
    "Die Tasten:\n"
    "+, -, PU, PD, Pos1, Ende, ESC, 0..9\n"
    "\n"
    "+ oder PD (Bild ab)\tnächste Seite\n"
    "- oder PU (Bild auf)\tvorige Seite\n"
    "Pos1\terste Seite\n"
    "Ende\tletzte Seite\n"
    "Pfeiltasten\tAuswahl bewegen\n"
    "Enter\tausgewählte Schaltfläche wählen\n"
    "0..9\tSchaltfläche mit dieser Nummer wählen\n"
    "ESC\tohne Auswahl beenden\n"
    "F1 oder ?\tdiese Hilfe\n"
    "F2\tdas kleine Menü\n"
    "\n"
    "Ein unterstrichener Buchstabe in einer Beschriftung wählt diese Schaltfläche ebenfalls, "
    "mit oder ohne Alt.\n"
    "\n"
    "F2 oder ein Klick mit der rechten Maustaste öffnet ein kleines Menü, mit dem sich das "
    "Aussehen ein wenig ändern lässt (\"Toggle Style\"). \"Immer im Vordergrund\" wirkt nur im "
    "Fenster.");

constexpr const char* kCompatibilityWindows = textId(
    R"(Das Programm ist aufwärtskompatibel zur DOS-Version Kvor.exe. Die Unterschiede:

- 20 Programmgruppen statt 10.
- Die Beschriftungen der Schaltflächen und Gruppen dürfen 36 statt 26 Zeichen lang sein.
- Sonderzeichen können anders aussehen, da Windows andere Zeichensätze verwendet als DOS. Die deutschen Umlaute und das ß werden jedoch umgewandelt und unabhängig vom gewählten Zeichensatz richtig angezeigt.)");

constexpr const char* kCompatibilityPosix = textId(
    // TRANSLATORS: the Compatibility page on Linux and other POSIX systems.
    R"(Das Programm ist aufwärtskompatibel zur DOS-Version Kvor.exe: Deren Menüdateien zeigt es auch hier. Die Unterschiede:

- 20 Programmgruppen statt 10.
- Die Beschriftungen der Schaltflächen und Gruppen dürfen 36 statt 26 Zeichen lang sein.
- Eine Menüdatei darf in UTF-8 geschrieben sein, wie es Editoren unter Linux tun. Eine Datei aus DOS-Zeiten (DOS-Codepage) wird weiter gelesen; ihre Umlaute und das ß werden umgewandelt und richtig angezeigt. Eine Datei in ISO-8859-1 (Latin-1) wird wie eine DOS-Datei gelesen, ihre Umlaute erscheinen daher falsch; kvorcheck weist darauf hin. Zeichen, die es in Windows-1252 nicht gibt, erscheinen als "?".
- Statt einer Batch-Datei ruft ein Shell-Skript das Programm auf und verzweigt anhand seines Exit-Codes.)");

constexpr const char* kProgrammingWindows = textId(
    // TRANSLATORS: the Programming page on Windows. %1$s is the program's name (WinKvor.exe in
    // the window, WinKvor.com in the console), %2$s the way out of the view: "Alt+F4" in
    // quotes in the window, Esc in the console. In the errorlevel list a tab stands between the
    // number and its meaning.
    "Die Batch-Datei verzweigt anhand des Errorlevels; die DOS-Hilfe (\"help | more\") erklärt "
    "Batch-Dateien.\n"
    "\n"
    "Der Aufruf: %1$s Menüdatei [Sekunden] [p]\n"
    "\n"
    "Die Kommandozeilenparameter:\n"
    "1. der Name der Textdatei mit den Beschriftungen der Schaltflächen und den Seitentiteln "
    "(Gruppennamen)\n"
    "2. die Zeit in Sekunden, nach der sich das Programm ohne Eingabe von selbst beendet (eine "
    "natürliche Zahl, nur als zweiter Parameter)\n"
    "3. \"p\": die zuletzt benutzte Schaltfläche wird vorgewählt (steht keine Zeit da, auch als "
    "zweiter Parameter)\n"
    "\n"
    "Die Errorlevel:\n"
    "0\t%2$s und ähnliches\n"
    "1 bis 200\tdie Nummer der Schaltfläche (wie im Statusfeld angezeigt; es zeigt auch die "
    "Nummer unter dem Mauszeiger)\n"
    "1001\tEnde nach Ablauf der Zeit (eine POSIX-Shell sieht 233)\n"
    "255\tWinKvor konnte nicht laufen (etwa kein Fenster möglich), oder Strg+C, Strg+Pause "
    "oder das Schließen der Konsole, während WinKvor (WinKvor.com) wartet; gespeichert wird "
    "dann nichts\n"
    "9009\tcmd hat WinKvor nicht gefunden\n"
    "\n"
    "Die Menüdatei ist eine einfache Textdatei mit einer Zeile je Gruppe oder Schaltfläche. Sie "
    "darf als UTF-8, als UTF-16 mit Byte Order Mark (Windows-Editor: „Unicode“) oder in der "
    "DOS-Codepage geschrieben sein. Ein \"#\" am Zeilenanfang kennzeichnet eine Gruppe. Eine "
    "Beschriftung darf 36 Zeichen lang sein. Leerzeilen für leere Elemente am Ende einer Gruppe "
    "dürfen entfallen.\n"
    "\n"
    "Ein \"&\" vor einem Buchstaben unterstreicht ihn; diesen Buchstaben zu tippen wählt die "
    "Schaltfläche (haben zwei Schaltflächen einer Seite denselben Buchstaben, die erste). "
    "\"&&\" ergibt ein \"&\". Ein \"&\" vor einem Leerzeichen unterstreicht das Leerzeichen, "
    "eines am Ende einer Beschriftung unterstreicht nichts.\n"
    "\n"
    "Das Gerüst:\n"
    "\n"
    "#Name Programmgruppe 1\n"
    "Name Programm 1\n"
    "      :\n"
    "#Name Programmgruppe 2\n"
    "      :\n"
    "\n"
    "Das Prüfprogramm kvorcheck zeigt, wie WinKvor eine Menüdatei liest, und nennt Zeilen, die "
    "anders wirken als gedacht.");

constexpr const char* kProgrammingPosix = textId(
    // TRANSLATORS: the Programming page on Linux and other POSIX systems. %1$s is the
    // program's name (WinKvor), %2$s the way out of the view: "Alt+F4" in quotes in the
    // window, Esc in the terminal. In the exit-code list a tab stands between the number and
    // its meaning.
    "Das Shell-Skript verzweigt anhand des Exit-Codes (\"$?\"); \"man WinKvor\" zeigt ein "
    "Beispiel, die Seite \"Beispiel\" ein ganzes Menü.\n"
    "\n"
    "Der Aufruf: %1$s Menüdatei [Sekunden] [p]\n"
    "\n"
    "Die Kommandozeilenparameter:\n"
    "1. der Name der Textdatei mit den Beschriftungen der Schaltflächen und den Seitentiteln "
    "(Gruppennamen)\n"
    "2. die Zeit in Sekunden, nach der sich das Programm ohne Eingabe von selbst beendet (eine "
    "natürliche Zahl, nur als zweiter Parameter)\n"
    "3. \"p\": die zuletzt benutzte Schaltfläche wird vorgewählt (steht keine Zeit da, auch als "
    "zweiter Parameter)\n"
    "\n"
    "Die Exit-Codes:\n"
    "0\t%2$s und ähnliches\n"
    "1 bis 200\tdie Nummer der Schaltfläche (wie im Statusfeld angezeigt; es zeigt auch die "
    "Nummer unter dem Mauszeiger)\n"
    "1001\tEnde nach Ablauf der Zeit; die Shell sieht 233\n"
    "255\tWinKvor konnte nicht laufen (weder Anzeige noch Terminal) oder wurde durch ein "
    "Signal beendet; gespeichert wird dann nichts\n"
    "126, 127\tdie Shell konnte WinKvor nicht ausführen (126) oder nicht finden (127); "
    "Schaltflächen 126 und 127 daher nicht belegen\n"
    "\n"
    "Die Menüdatei ist eine einfache Textdatei mit einer Zeile je Gruppe oder Schaltfläche, in "
    "UTF-8 (auch UTF-16 mit Byte Order Mark oder die DOS-Codepage gehen), mit den Zeilenenden "
    "LF, CR LF oder CR. Ein \"#\" am Zeilenanfang kennzeichnet eine Gruppe. Eine Beschriftung "
    "darf 36 Zeichen lang sein. Leerzeilen für leere Elemente am Ende einer Gruppe dürfen "
    "entfallen.\n"
    "\n"
    "Ein \"&\" vor einem Buchstaben unterstreicht ihn; diesen Buchstaben zu tippen wählt die "
    "Schaltfläche (haben zwei Schaltflächen einer Seite denselben Buchstaben, die erste). "
    "\"&&\" ergibt ein \"&\". Ein \"&\" vor einem Leerzeichen unterstreicht das Leerzeichen, "
    "eines am Ende einer Beschriftung unterstreicht nichts.\n"
    "\n"
    "Das Gerüst:\n"
    "\n"
    "#Name Programmgruppe 1\n"
    "Name Programm 1\n"
    "      :\n"
    "#Name Programmgruppe 2\n"
    "      :\n"
    "\n"
    "Das Prüfprogramm kvorcheck zeigt, wie WinKvor eine Menüdatei liest, und nennt Zeilen, die "
    "anders wirken als gedacht.");

constexpr const char* kExampleWindows = textId(
    // TRANSLATORS: the first lines of the Example page on Windows; the batch file and its
    // menu files follow. In German they are the old example; in any other language the
    // English example that is installed beside the programs: examples\example.bat with
    // menu1.dat and menu2.dat.
    "Diese Dateien bauen ein verschachteltes Menü auf. Sie können markiert, kopiert und in "
    "eigene Dateien eingefügt werden.");

constexpr const char* kExamplePosix = textId(
    // TRANSLATORS: the first lines of the Example page on Linux; the script and its menu files
    // follow. In German they are beispiel.sh with menue1-linux.dat and menue2-linux.dat, in
    // any other language the English example.sh with menu1-linux.dat and menu2-linux.dat.
    "Diese Dateien bauen ein verschachteltes Menü auf: beispiel.sh ruft WinKvor mit "
    "menue1-linux.dat und menue2-linux.dat auf. Das Debian-Paket legt sie in "
    "/usr/share/doc/winkvor/examples ab; von dort startet sie \"sh "
    "/usr/share/doc/winkvor/examples/beispiel.sh\". Sie können markiert, kopiert und in eigene "
    "Dateien eingefügt werden.");

// The example of the old program, as its German help showed it; the files under examples/
// have grown since (they find WinKvor.com and check their menu files).
constexpr const char* kOldBatchExample =
    R"(------------------------------ beispiel.bat ------------------------------
@echo off
:menu
cls
WinKvor menue1.dat
if errorlevel 20 goto ende
if errorlevel 11 goto menu
if errorlevel 10 goto ende
if errorlevel 4 goto menu
if errorlevel 3 goto dir
if errorlevel 2 goto tree
if errorlevel 1 goto untermenue
goto menu

:dir
dir c: |more
pause
cls
goto menu

:tree
tree c: |more
pause
cls
goto menu

:untermenue
WinKvor menue2.dat 30 p
if errorlevel 1001 goto menu
if errorlevel 10 goto menu
if errorlevel 4 goto untermenue
if errorlevel 3 goto set
if errorlevel 2 goto vol
if errorlevel 1 goto ver
goto untermenue

:set
set
pause
cls
goto untermenue

:vol
vol c:
pause
cls
goto untermenue

:ver
ver
pause
cls
goto untermenue

:ende
------------------------------ menue1.dat --------------------------------
#     <<   Einfache Kommandos (1)  >>
> Untermenü Systeminformationen <
> Tree c: (Verzeichnisbaum) <
> Dir c: (Dateianzeige) <






> ENDE <
#     <<   Einfache Kommandos (2)  >>









> ENDE <
------------------------------ menue2.dat --------------------------------
#     <<   Systeminformationen   >>
> Version Betriebssystem <
> Datenträgerbezeichnung von C: <
> Systemvariablen <






> Zurück <
--------------------------------------------------------------------------)";

constexpr const char* kErrorCodesWindows = textId(
    // TRANSLATORS: the Error codes page on Windows. %1$s says how the error screen is closed
    // in this view: one of the two texts that follow it in this file.
    R"(Als Hilfe beim Schreiben der Batch-Datei zeigt das Programm auf der Hilfe-Schaltfläche links unten einen Fehlercode an:

01..es wurden keine Parameter übergeben,
02..Menüdatei konnte nicht gelesen werden.

Mit einem Fehlercode wählt keine Taste und keine Schaltfläche ein Programm; %1$s. Die gespeicherte Auswahl, der Stil und "Immer im Vordergrund" bleiben dabei unverändert.)");

constexpr const char* kErrorCodesPosix = textId(
    // TRANSLATORS: the Error codes page on Linux and other POSIX systems. %1$s says how the
    // error screen is closed in this view: one of the two texts that follow it in this file.
    R"(Als Hilfe beim Schreiben des Shell-Skripts zeigt das Programm auf der Hilfe-Schaltfläche links unten einen Fehlercode an und nennt die Ursache in einer Zeile auf der Standardfehlerausgabe:

01..es wurden keine Parameter übergeben,
02..Menüdatei konnte nicht gelesen werden.

Mit einem Fehlercode wählt keine Taste und keine Schaltfläche ein Programm; %1$s. Die gespeicherte Auswahl, der Stil und "Immer im Vordergrund" bleiben dabei unverändert.)");

// How the error screen is closed, by platform and view.
constexpr const char* kErrorWayOutWindowWindows =
    textId("das Fenster wird mit \"Alt+F4\" oder dem Schließfeld geschlossen (Errorlevel 0)");
constexpr const char* kErrorWayOutConsole =
    textId("Esc schließt die Fehleranzeige (Errorlevel 0); Alt+F4 schlösse die Konsole selbst, "
           "nicht nur das Menü");
constexpr const char* kErrorWayOutWindowPosix =
    textId("das Fenster wird mit \"Alt+F4\" oder dem Schließfeld geschlossen (Exit-Code 0)");
constexpr const char* kErrorWayOutTerminal = textId("Esc schließt die Fehleranzeige (Exit-Code 0)");

// A file as the Example page shows it: headed by its name in a dashed line, as the old help
// did.
std::string exampleFile(std::string_view name, std::string_view content) {
    constexpr std::size_t kWidth = 74;
    constexpr std::size_t kLead = 30;
    std::string head = std::string(kLead, '-') + " " + std::string(name) + " ";
    head += std::string(head.size() < kWidth ? kWidth - head.size() : 0, '-');
    std::string body(content);
    if (!body.empty() && body.back() == '\n') {
        body.pop_back();
    }
    return head + "\n" + body + "\n";
}

std::string examplePage(bool windows) {
    const bool german = text::language() == text::kSourceLanguage;
    if (windows) {
        if (german) {
            return std::string(tr(kExampleWindows)) + "\n\n" + kOldBatchExample;
        }
        return std::string(tr(kExampleWindows)) + "\n\n" +
               exampleFile("example.bat", examples::k_example_bat) +
               exampleFile("menu1.dat", examples::k_menu1_dat) +
               exampleFile("menu2.dat", examples::k_menu2_dat) + std::string(74, '-');
    }
    if (german) {
        return std::string(tr(kExamplePosix)) + "\n\n" +
               exampleFile("beispiel.sh", examples::k_beispiel_sh) +
               exampleFile("menue1-linux.dat", examples::k_menue1_linux_dat) +
               exampleFile("menue2-linux.dat", examples::k_menue2_linux_dat) + std::string(74, '-');
    }
    return std::string(tr(kExamplePosix)) + "\n\n" +
           exampleFile("example.sh", examples::k_example_sh) +
           exampleFile("menu1-linux.dat", examples::k_menu1_linux_dat) +
           exampleFile("menu2-linux.dat", examples::k_menu2_linux_dat) + std::string(74, '-');
}

const char* errorWayOut(bool windows, HelpPlace view) {
    if (view == HelpPlace::TextScreen) {
        return tr(windows ? kErrorWayOutConsole : kErrorWayOutTerminal);
    }
    return tr(windows ? kErrorWayOutWindowWindows : kErrorWayOutWindowPosix);
}

const char* navigationPage(bool windows, HelpPlace view) {
    if (view == HelpPlace::Window) {
        return kNavigationWindow;
    }
    return windows ? kNavigationConsole : kNavigationTextScreen;
}

std::string pageText(int index, bool windows, HelpPlace view) {
    const std::string_view name = helpProgramName(windows, view);
    // The window names Alt+F4 in quotes, as its pages always did; the text screen names Esc, the
    // key that really closes it there.
    const char* way_out = view == HelpPlace::Window ? "\"Alt+F4\"" : "Esc";
    switch (index) {
    case 0:
        return trf(windows ? kInfoWindows : kInfoPosix, {name, way_out});
    case 1:
        return tr(navigationPage(windows, view));
    case 2:
        return tr(windows ? kCompatibilityWindows : kCompatibilityPosix);
    case 3:
        return trf(windows ? kProgrammingWindows : kProgrammingPosix, {name, way_out});
    case 4:
        return examplePage(windows);
    case 5:
        return trf(windows ? kErrorCodesWindows : kErrorCodesPosix, {errorWayOut(windows, view)});
    default:
        return {};
    }
}

} // namespace

const char* helpTabCaption(int index) {
    return index >= 0 && index < kHelpPageCount ? tr(kTabs[static_cast<std::size_t>(index)]) : "";
}

std::string_view helpProgramName(bool windows, HelpPlace view) {
    if (!windows) {
        return "WinKvor";
    }
    // The console menu is WinKvor.com's: without a desktop WinKvor.exe only says that it
    // cannot show its window.
    return view == HelpPlace::TextScreen ? "WinKvor.com" : "WinKvor.exe";
}

std::string helpPageText(int index, bool windows, HelpPlace view) {
    return text::withCrLf(pageText(index, windows, view));
}

std::string helpPageText(int index, HelpPlace view) {
    return helpPageText(index, platform::kWindowsBuild, view);
}

std::array<std::string, kHelpMakerLineCount> helpMakerLines(bool windows) {
    return {
        tr("Freie Software unter der MIT-Lizenz"),
        "© The WinKvor developers",
        "Version: w" WINKVOR_VERSION,
        windows ? tr("Lizenztext: LICENSE.txt neben WinKvor.exe")
                : tr("Lizenztext: /usr/share/doc/winkvor/copyright"),
        tr("Prüfen der Menüdatei: kvorcheck"),
        windows ? tr("Aufruf: WinKvor --help") : tr("Mehr: man WinKvor"),
    };
}

const std::array<std::string, kHelpMakerLineCount>& helpMakerLines() {
    static const std::array<std::string, kHelpMakerLineCount> lines =
        helpMakerLines(platform::kWindowsBuild);
    return lines;
}

} // namespace winkvor
