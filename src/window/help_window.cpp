/*
 * Builds the tabbed help dialog and keeps its text area in step with the selected tab. The
 * constructor does all the layout once and fills in the page that is then selected; after that
 * only the text and its accessible name change. A tab click and a call of showPage() both end in
 * fillText(), which reads the tab control's index, so the index has to be set before the text is
 * fetched.
 */
#include "window/help_window.h"

#include "engine/help_texts.h"
#include "engine/styles.h"
#include "text/translate.h"
#include "window_pixels/help_window_pixels.h"

#include <string>
#include <vector>

namespace winkvor {

HelpWindow::HelpWindow(std::function<forms::Color()> panel_colour, const forms::Form* owner)
    : tabs(*this), text(tabs), commandLine(tabs), checker(tabs), licenceFile(tabs), licence(tabs),
      maker(tabs), version(tabs), okButton(*this), panel_colour_(std::move(panel_colour)) {
    setCaption(tr("Programm - Manager - Hilfe"));
    setClientSize(help_pixels::kClientWidth, help_pixels::kClientHeight);
    setPosition(help_pixels::kPosition);
    // With an owner, the centring comes after the fixed position set above and takes its place.
    if (owner != nullptr) {
        setCenteredOver(*owner);
    }
    setFixedDialogFrame();
    setColor(forms::Color::buttonFace());
    setFont({"MS Sans Serif", 11, false});
    setIcon("winkvor");

    tabs.setBounds(help_pixels::kTabControl);
    std::vector<std::string> captions;
    for (int i = 0; i < kHelpPageCount; ++i) {
        captions.emplace_back(helpTabCaption(i));
    }
    tabs.setTabs(captions);
    tabs.onChange = [this] { pageChanged(); };

    text.setBounds(help_pixels::kText);
    // The key tables ("key<TAB>meaning") line up in the proportional font: the longest key,
    // "+ or PgDn (Page Down)", is about 110 pixels wide.
    constexpr int kTableTabStop = 124;
    // The 124 leaves about 14 pixels between the longest key and its meaning.
    text.setTabStop(kTableTabStop);
    // The maker's lines: the licence, who made it, and where a script author reads on.
    const auto& maker_lines = helpMakerLines();
    licence.setBounds(help_pixels::kLicence);
    licence.setCaption(maker_lines[kHelpLicence]);
    maker.setBounds(help_pixels::kMaker);
    maker.setCaption(maker_lines[kHelpMaker]);
    version.setBounds(help_pixels::kVersion);
    version.setCaption(maker_lines[kHelpVersion]);
    licenceFile.setBounds(help_pixels::kLicenceFile);
    licenceFile.setCaption(maker_lines[kHelpLicenceFile]);
    checker.setBounds(help_pixels::kChecker);
    checker.setCaption(maker_lines[kHelpChecker]);
    commandLine.setBounds(help_pixels::kCommandLine);
    commandLine.setFont({"MS Sans Serif", 11, true});
    commandLine.setCaption(maker_lines[kHelpCommandLine]);

    okButton.setBounds(help_pixels::kOkButton);
    okButton.setCaption("OK");
    okButton.setCancel(true);
    okButton.onClick = [this] { close(); };

    // Enter presses "OK" at every opening, whatever had the focus when the window last closed.
    onShow = [this] {
        // The colour function is called at every showing, so it must not be empty: calling an
        // empty std::function throws. The text colour is derived from the same panel colour to
        // stay readable on it.
        text.setColor(panel_colour_());
        text.setTextColor(readableTextOn(panel_colour_()));
        okButton.setFocus();
    };
    fillText();
}

// Fills the text itself and does not call onPageChange, which pageChanged() reports.
void HelpWindow::showPage(int page) {
    tabs.setTabIndex(page);
    fillText();
}

void HelpWindow::pageChanged() {
    fillText();
    // The callback is optional, and an empty std::function must not be called.
    if (onPageChange) {
        onPageChange(tabs.tabIndex());
    }
}

void HelpWindow::fillText() {
    const int index = tabs.tabIndex();
    // An index outside 0..5, such as a tab control with nothing selected might give, leaves the
    // previous text and name standing.
    if (index >= 0 && index < kHelpPageCount) {
        text.setText(helpPageText(index));
        text.setAccessibleName(trf("Hilfetext %s", {helpTabCaption(index)}));
    }
}

} // namespace winkvor
