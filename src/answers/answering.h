#pragma once

#include "answers/answer_line.h"
#include "engine/menu_engine.h"

#include <string>
#include <vector>

namespace winkvor::answers {

// What an answer did to the menu: the update that ends it, or why it does not end it.
struct Answered {
    MenuUpdate ending;   // ending.ending is None when `problem` is set
    std::string problem; // in the user's language; empty when the answer ended the menu
};

// Hands the intents to the engine one by one, as the window would hand a person's input:
// pages, accelerators, the preselection and the help work as they do there (F1 opens the
// help, whose Esc and Enter close it again; nothing else reaches the menu while it is open).
// A click on a button shows its page first. The last intent must end the menu; one that ends
// it earlier, or an end that never comes (a click in error mode, keys that stay in the menu, a
// time-out on a call without one), is a problem, never a guess. Ends nothing itself.
Answered answer(MenuEngine& engine, const std::vector<Intent>& intents);

} // namespace winkvor::answers
