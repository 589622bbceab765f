#include "engine/help_texts.h"

#include "platform/build_platform.h"
#include "text/line_ends.h"
#include "text/translate.h"
#include "winkvor_version.h"

#include <array>
#include <string_view>

namespace winkvor {

namespace {

// The errorlevels only Windows gives, after the list on the programming page.
constexpr const char* kWindowsErrorlevels =
    textId("\n255       WinKvor konnte nicht laufen (etwa kein Fenster möglich), oder Strg+C, "
           "Strg+Pause oder das Schließen der Konsole, während WinKvor (WinKvor.com) wartet; "
           "gespeichert wird dann nichts"
           "\n9009      cmd hat WinKvor nicht gefunden");

constexpr std::array<const char*, kHelpPageCount> kTabs{
    textId("Info"),           textId("Navigation"), textId("Kompatibilität"),
    textId("Programmierung"), textId("Beispiel"),   textId("Fehlercodes")};

// Each page is one message, so that a translation sees it whole.
constexpr const char* kInfo = textId(
    // TRANSLATORS: %1$s is the program's name: WinKvor, or WinKvor.exe on Windows.
    R"(Das Programm (%1$s) ist ein einfacher Programm-Manager: Es verwaltet, das heißt startet, bis zu 200 Programme in 20 Gruppen zu je 10 Programmen, eine Art Startmenü.

Es wird aus einer Batch-Datei (oder einem Shell-Skript) aufgerufen, die anhand des Errorlevels verzweigt. Die Zahl im Statusfeld rechts unten ist die Programmnummer; sie wird als Errorlevel an die Batch-Datei zurückgegeben. Zeigt der Mauszeiger auf eine Schaltfläche, so zeigt das Statusfeld deren Nummer.

Das Beenden mit "Alt+F4" liefert keinen Errorlevel (Errorlevel 0).

Zeitfunktion: Ist als zweiter Parameter eine Zeit in Sekunden angegeben, beendet sich das Programm nach dieser Zeit ohne Eingabe von selbst mit Errorlevel 1001 (eine POSIX-Shell sieht 233). Jeder Tastendruck, jeder Mausklick, jede Drehung des Mausrads und jede Mausbewegung lässt die Zeit neu beginnen. Ein aktiver Timer wird durch "*" im Statusfeld gekennzeichnet.

Achtung: Das Programm ist möglicherweise nur unter Windows NT und seinen Nachfolgern verwendbar, nicht unter Windows 3.11 oder 95, da bisher kein Weg gefunden wurde, diese im DOS-Fenster warten zu lassen, bis das Programm beendet ist.)");

constexpr const char* kNavigation = textId(
    R"(Das Programm soll möglichst einfach zu bedienen sein: Eine Schaltfläche anklicken startet das Programm dahinter; die Register "01" bis "20" wählen die Seite.

Die Tasten:
+, -, PU, PD, Pos1, Ende, ESC, 0..9

+ oder PD (Bild ab)  nächste Seite
- oder PU (Bild auf) vorige Seite
Pos1                 erste Seite
Ende                 letzte Seite
Pfeiltasten          Auswahl bewegen
Enter                ausgewählte Schaltfläche wählen
0..9                 Schaltfläche mit dieser Nummer wählen
ESC                  ohne Auswahl beenden
F1                   diese Hilfe

Ein unterstrichener Buchstabe in einer Beschriftung wählt diese Schaltfläche ebenfalls, mit oder ohne Alt.

Ein Klick mit der rechten Maustaste, Umschalt+F10 oder die Menütaste (oder die Schaltfläche "O") öffnet ein kleines Menü, mit dem sich das Aussehen ein wenig ändern lässt ("Toggle Style"). Besonders nützlich ist "Immer im Vordergrund".)");

constexpr const char* kCompatibility = textId(
    R"(Das Programm ist aufwärtskompatibel zur DOS-Version Kvor.exe. Die Unterschiede:

- 20 Programmgruppen statt 10.
- Die Beschriftungen der Schaltflächen und Gruppen dürfen 36 statt 26 Zeichen lang sein.
- Sonderzeichen können anders aussehen, da Windows andere Zeichensätze verwendet als DOS. Die deutschen Umlaute und das ß werden jedoch umgewandelt und unabhängig vom gewählten Zeichensatz richtig angezeigt.)");

constexpr const char* kProgramming = textId(
    // TRANSLATORS: %1$s is the program's name: WinKvor, or WinKvor.exe on Windows. %2$s
    // stands right after the line of 1001: nothing, or on Windows the lines of 255 and 9009.
    R"(Die Batch-Datei verzweigt anhand des Errorlevels; die DOS-Hilfe ("help | more") erklärt Batch-Dateien.

Der Aufruf: %1$s Menüdatei [Sekunden] [p]

Die Kommandozeilenparameter:
1. der Name der Textdatei mit den Beschriftungen der Schaltflächen und den Seitentiteln (Gruppennamen)
2. die Zeit in Sekunden, nach der sich das Programm ohne Eingabe von selbst beendet (eine natürliche Zahl, nur als zweiter Parameter)
3. "p": die zuletzt benutzte Schaltfläche wird vorgewählt (steht keine Zeit da, auch als zweiter Parameter)

Die Errorlevel:
0         "Alt+F4" und ähnliches
1 bis 200 die Nummer der Schaltfläche (wie im Statusfeld angezeigt; es zeigt auch die Nummer unter dem Mauszeiger)
1001      Ende nach Ablauf der Zeit (eine POSIX-Shell sieht 233)%2$s

Die Menüdatei ist eine einfache Textdatei mit einer Zeile je Gruppe oder Schaltfläche. Sie darf als UTF-8, als UTF-16 mit Byte Order Mark (Windows-Editor: „Unicode“) oder in der DOS-Codepage geschrieben sein. Ein "#" am Zeilenanfang kennzeichnet eine Gruppe. Eine Beschriftung darf 36 Zeichen lang sein. Leerzeilen für leere Elemente am Ende einer Gruppe dürfen entfallen.

Ein "&" vor einem Buchstaben unterstreicht ihn; diesen Buchstaben zu tippen wählt die Schaltfläche (haben zwei Schaltflächen einer Seite denselben Buchstaben, die erste). "&&" ergibt ein "&". Ein "&" vor einem Leerzeichen unterstreicht das Leerzeichen, eines am Ende einer Beschriftung unterstreicht nichts.

Das Gerüst:

#Name Programmgruppe 1
Name Programm 1
      :
#Name Programmgruppe 2
      :

Das Prüfprogramm kvorcheck zeigt, wie WinKvor eine Menüdatei liest, und nennt Zeilen, die anders wirken als gedacht.)");

constexpr const char* kExample = textId(
    R"(Diese Dateien bauen ein verschachteltes Menü auf. Sie können markiert, kopiert und in eigene Dateien eingefügt werden.

------------------------------ beispiel.bat ------------------------------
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
--------------------------------------------------------------------------)");

constexpr const char* kErrorCodes = textId(
    R"(Als Hilfe beim Schreiben der Batch-Datei zeigt das Programm auf der Hilfe-Schaltfläche links unten einen Fehlercode an:

01..es wurden keine Parameter übergeben,
02..Menüdatei konnte nicht gelesen werden.

Mit einem Fehlercode wählt keine Taste und keine Schaltfläche ein Programm; das Fenster wird mit "Alt+F4" oder dem Schließfeld geschlossen (Errorlevel 0). Die gespeicherte Auswahl, der Stil und "Immer im Vordergrund" bleiben dabei unverändert.)");

constexpr std::array<const char*, kHelpPageCount> kPages{kInfo,        kNavigation, kCompatibility,
                                                         kProgramming, kExample,    kErrorCodes};

} // namespace

const char* helpTabCaption(int index) {
    return index >= 0 && index < kHelpPageCount ? tr(kTabs[static_cast<std::size_t>(index)]) : "";
}

std::string_view helpProgramName(bool windows) {
    return windows ? "WinKvor.exe" : "WinKvor";
}

std::string helpPageText(int index, bool windows) {
    if (index < 0 || index >= kHelpPageCount) {
        return {};
    }
    const char* page = kPages[static_cast<std::size_t>(index)];
    return text::withCrLf(
        trf(page, {helpProgramName(windows), windows ? tr(kWindowsErrorlevels) : ""}));
}

std::string helpPageText(int index) {
    return helpPageText(index, platform::kWindowsBuild);
}

const std::array<std::string, kHelpMakerLineCount>& helpMakerLines() {
    static const std::array<std::string, kHelpMakerLineCount> lines{
        tr("Freie Software unter der MIT-Lizenz"),
        "© The WinKvor developers",
        "Version: w" WINKVOR_VERSION,
        tr("Lizenztext: Datei LICENSE"),
        tr("Prüfen der Menüdatei: kvorcheck"),
        tr("Aufruf: WinKvor --help"),
    };
    return lines;
}

} // namespace winkvor
