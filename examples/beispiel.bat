@echo off
rem Beispiel: ein verschachteltes Menue mit WinKvor.
rem Es laeuft dort, wo es ausgepackt ist: WinKvor.com wird neben dieser
rem Datei gesucht, dann einen Ordner hoeher (%%~dp0 ist der Ordner dieser
rem Datei), zuletzt im PATH; die Menuedateien liegen neben dieser Datei.
rem WinKvor.com ist das Konsolenprogramm: am Desktop zeigt es das Fenster,
rem ohne Desktop (ueber SSH, in einem Dienst) das Menue in der Konsole.
rem Ist WINKVOR gesetzt, wird dieses Programm genommen (etwa beim Testen
rem mit Antworten).
rem Die Errorlevel werden von der hoechsten Zahl abwaerts abgefragt,
rem denn "if errorlevel N" gilt fuer N und alle groesseren Werte.
rem Lief WinKvor nicht (255, oder 9009: nicht gefunden), endet es hier
rem ueber "if errorlevel 20" statt das Menue immer wieder zu starten.
rem Fehlt eine Menuedatei, endet es vor dem ersten Menue: WinKvor zeigte
rem sonst seinen Fehler, der mit 0 schliesst, und das Menue kaeme immer
rem wieder.
setlocal
if defined WINKVOR goto programm
set "WINKVOR=%~dp0WinKvor.com"
if not exist "%WINKVOR%" set "WINKVOR=%~dp0..\WinKvor.com"
if not exist "%WINKVOR%" set "WINKVOR=WinKvor.com"
:programm
if not exist "%~dp0menue1.dat" goto fehlt
if not exist "%~dp0menue2.dat" goto fehlt

:menu
echo Beispiel mit WinKvor. Beenden: im Menue "> ENDE <" waehlen (Taste 9).
echo Esc oder das Schliessfeld zeigen das Menue wieder.
"%WINKVOR%" "%~dp0menue1.dat"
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
"%WINKVOR%" "%~dp0menue2.dat" 30 p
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

:fehlt
echo Eine Menuedatei fehlt: menue1.dat und menue2.dat gehoeren neben %~nx0.
exit /b 1

:ende
