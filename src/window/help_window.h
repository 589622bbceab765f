#pragma once

#include "forms/forms.h"

#include <functional>

namespace winkvor {

// The help window (the old TForm2): six pages, modal, keeps its page between openings.
class HelpWindow : public forms::Form {
public:
    // panel_colour is asked at each showing: the text area takes the main window's colour.
    // Without an owner it opens at its own screen position; with one, centred over it.
    explicit HelpWindow(std::function<forms::Color()> panel_colour,
                        const forms::Form* owner = nullptr);

    forms::TabControl tabs;
    forms::Memo text;
    forms::Label commandLine; // how to call it: "Aufruf: WinKvor --help", bold
    forms::Label checker;     // the menu file checker: kvorcheck
    forms::Label licenceFile; // where the licence text is
    forms::Label licence;
    forms::Label maker;
    forms::Label version;
    forms::Button okButton;

    // Told when the user turns to another page.
    std::function<void(int page)> onPageChange;

    // Selects page 0..5, as if its tab were clicked.
    void showPage(int page);
    int page() const { return tabs.tabIndex(); }
    // The toolkit's event: a tab was clicked.
    void pageChanged();

private:
    void fillText();

    std::function<forms::Color()> panel_colour_;
};

} // namespace winkvor
