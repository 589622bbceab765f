/*
 * Turns menu labels and start-up results into captions and a first navigation state, and decides
 * what a typed character does. The functions keep no state of their own: the caller passes in the
 * Navigation they change. Typed characters are tried as accelerators before the general key table
 * sees them.
 */
#include "engine/main_window_logic.h"

#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "text/translate.h"

#include <cstdio>

namespace winkvor {

std::string pageCaption(int page_index) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", page_index + 1);
    return name;
}

std::string buttonCaption(std::string_view label) {
    // Each "&" the window takes from the text leaves one byte fewer to show.
    const std::size_t taken = label.size() - markedCaption(label).text.size();
    // For a 36-byte label with one "&W" the marked text has 35 bytes, so one blank is added. The
    // count comes from the bytes before conversion, as one character can fill several bytes in
    // UTF-8.
    return cp1252ToUtf8(label) + std::string(taken, ' ');
}

std::string errorCaption(std::int32_t error_code) {
    return trf("Fehler 0%d: Das Programm wurde ohne oder mit falschen "
               "Kommandozeilenparametern gestartet!  >> HILFE <<",
               {error_code});
}

void applyPreselection(Navigation& nav, const std::optional<Preselection>& preselection) {
    if (preselection) {
        if (preselection->page_index >= 0 && preselection->page_index <= kPageCount - 1) {
            nav.page_index = preselection->page_index;
        }
        // A page index refused above does not stop the selection from being taken.
        nav.selection = preselection->selection;
    }
    if (nav.selection < 1) {
        nav.selection = 1;
    }
}

int acceleratorPosition(const MenuModel& menu, int page_index, char32_t typed) {
    for (int k = 1; k <= kPositionsPerPage; ++k) {
        const auto accelerator = acceleratorOf(menu.buttonLabel(page_index, k).view());
        if (accelerator && acceleratorMatches(*accelerator, typed)) {
            return k;
        }
    }
    return 0;
}

Navigation startNavigation(const StartupResult& startup,
                           const std::optional<Preselection>& preselection) {
    Navigation nav;
    nav.selection = 1;
    nav.error_code = startup.error_code;
    nav.timeout_marker = startup.timeout_requested;
    applyPreselection(nav, preselection);
    return nav;
}

KeyOutcome typedCharacter(Navigation& nav, const MenuModel& menu, char32_t typed) {
    // Position 0 converts to false, so only a match returns here.
    if (const int position = acceleratorPosition(menu, nav.page_index, typed)) {
        return {KeyAction::Choose, position};
    }
    return keyPress(nav, typed);
}

} // namespace winkvor
