# The Win32 backend of the forms layer, listed for src/forms/CMakeLists.txt.
set(WINKVOR_WIN32_FORMS_SOURCES
    win32/accessible_focus.cpp
    win32/application.cpp
    win32/backend.h
    win32/controls.cpp
    win32/form.cpp
    win32/look.cpp
    win32/popup_menu.cpp
    win32/tab_control.cpp
    win32/timer.cpp)
