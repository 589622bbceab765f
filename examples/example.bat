@echo off
rem Example: a nested menu with WinKvor (beispiel.bat: the same in German).
rem It runs where it was unpacked: WinKvor.com is looked for beside this
rem file, then one folder up (%%~dp0 is this file's folder), last on the
rem PATH; the menu files are beside this file. WinKvor.com is the console
rem program: at a desktop it shows the window, without one (over SSH, in a
rem service) the menu in the console. When WINKVOR is set, that program is
rem used (when testing with answers).
rem The errorlevels are tested from the highest number down, because
rem "if errorlevel N" holds for N and every higher number.
rem If WinKvor did not run (255, or 9009: not found), "if errorlevel 20"
rem ends the batch file instead of starting the menu again and again.
rem If a menu file is missing, it ends before the first menu: WinKvor would
rem show its error, which closes with 0, and the menu would come back again
rem and again.
setlocal
if defined WINKVOR goto program
set "WINKVOR=%~dp0WinKvor.com"
if not exist "%WINKVOR%" set "WINKVOR=%~dp0..\WinKvor.com"
if not exist "%WINKVOR%" set "WINKVOR=WinKvor.com"
:program
if not exist "%~dp0menu1.dat" goto missing
if not exist "%~dp0menu2.dat" goto missing

:menu
echo Example with WinKvor. To quit, choose "> END <" in the menu (key 9).
echo Esc or the close box shows the menu again.
"%WINKVOR%" "%~dp0menu1.dat"
if errorlevel 20 goto end
if errorlevel 11 goto menu
if errorlevel 10 goto end
if errorlevel 4 goto menu
if errorlevel 3 goto dir
if errorlevel 2 goto tree
if errorlevel 1 goto submenu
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

:submenu
"%WINKVOR%" "%~dp0menu2.dat" 30 p
if errorlevel 1001 goto menu
if errorlevel 10 goto menu
if errorlevel 4 goto submenu
if errorlevel 3 goto set
if errorlevel 2 goto vol
if errorlevel 1 goto ver
goto submenu

:set
set
pause
cls
goto submenu

:vol
vol c:
pause
cls
goto submenu

:ver
ver
pause
cls
goto submenu

:missing
echo A menu file is missing: menu1.dat and menu2.dat belong beside %~nx0.
exit /b 1

:end
