#pragma once

#include "forms/forms.h"

#include <functional>

namespace winkvor {

// The help window: six German pages, modal, keeps its page between openings.
class TForm2 : public forms::Form {
public:
    // panel_colour is asked at each showing: the text area takes the main window's colour.
    // Without an owner it opens at its own screen position; with one, centred over it.
    explicit TForm2(std::function<forms::Color()> panel_colour, const forms::Form* owner = nullptr);

    forms::TabControl TabControl1;
    forms::Memo Memo1;
    forms::Label Label1; // how to call it: "Aufruf: WinKvor --help", bold
    forms::Label Label2; // the menu file checker: kvorcheck
    forms::Label Label3; // where the licence text is
    forms::Label Label4; // the licence
    forms::Label Label5; // the makers
    forms::Label Label6; // version
    forms::Button Button1;

    // Selects the page "Fehlercodes", as if its tab were clicked.
    void showErrorCodes();

    void FormCreate();
    void FormShow();
    void TabControl1Change();
    void Button1Click();

private:
    void fillText();

    std::function<forms::Color()> panel_colour_;
};

} // namespace winkvor
