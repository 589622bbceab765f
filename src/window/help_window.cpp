#include "window/help_window.h"

#include "engine/help_texts.h"
#include "engine/help_window_layout.h"
#include "engine/styles.h"

#include <string>
#include <vector>

namespace winkvor {

TForm2::TForm2(std::function<forms::Color()> panel_colour, const forms::Form* owner)
    : TabControl1(*this), Memo1(TabControl1), Label1(TabControl1), Label2(TabControl1),
      Label3(TabControl1), Label4(TabControl1), Label5(TabControl1), Label6(TabControl1),
      Button1(*this), panel_colour_(std::move(panel_colour)) {
    setCaption("Programm - Manager - Hilfe");
    setClientSize(help_layout::kClientWidth, help_layout::kClientHeight);
    setPosition(help_layout::kPosition);
    if (owner != nullptr) {
        setCenteredOver(*owner);
    }
    setFixedDialogFrame();
    setColor(forms::Color::buttonFace());
    setFont({"MS Sans Serif", 11, false});
    setIcon("winkvor");

    TabControl1.setBounds(help_layout::kTabControl);
    std::vector<std::string> tabs;
    for (int i = 0; i < kHelpPageCount; ++i) {
        tabs.emplace_back(helpTabCaption(i));
    }
    TabControl1.setTabs(tabs);
    TabControl1.onChange = [this] { TabControl1Change(); };

    Memo1.setBounds(help_layout::kText);
    // The maker's lines: the licence, who made it, and where a script author reads on.
    const auto& maker = helpMakerLines();
    Label4.setBounds(help_layout::kLicence);
    Label4.setCaption(maker[kHelpLicence]);
    Label5.setBounds(help_layout::kMaker);
    Label5.setCaption(maker[kHelpMaker]);
    Label6.setBounds(help_layout::kVersion);
    Label3.setBounds(help_layout::kLicenceFile);
    Label3.setCaption(maker[kHelpLicenceFile]);
    Label2.setBounds(help_layout::kChecker);
    Label2.setCaption(maker[kHelpChecker]);
    Label1.setBounds(help_layout::kCommandLine);
    Label1.setFont({"MS Sans Serif", 11, true});
    Label1.setCaption(maker[kHelpCommandLine]);

    Button1.setBounds(help_layout::kOkButton);
    Button1.setCaption("OK");
    Button1.setCancel(true);
    Button1.onClick = [this] { Button1Click(); };

    onShow = [this] { FormShow(); };
    FormCreate();
}

void TForm2::showErrorCodes() {
    TabControl1.setTabIndex(kErrorCodesPage);
    fillText();
}

void TForm2::FormCreate() {
    fillText();
    Label6.setCaption(helpMakerLines()[kHelpVersion]);
}

// Enter presses "OK" at every opening, whatever had the focus when the window last closed.
void TForm2::FormShow() {
    Memo1.setColor(panel_colour_());
    Memo1.setTextColor(readableTextOn(panel_colour_()));
    Button1.setFocus();
}

void TForm2::TabControl1Change() {
    fillText();
}

void TForm2::Button1Click() {
    close();
}

void TForm2::fillText() {
    const int index = TabControl1.tabIndex();
    if (index >= 0 && index < kHelpPageCount) {
        Memo1.setText(helpPageText(index));
        Memo1.setAccessibleName(std::string("Hilfetext ") + helpTabCaption(index));
    }
}

} // namespace winkvor
