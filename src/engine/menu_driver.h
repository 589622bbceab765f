#pragma once

#include "engine/menu_engine.h"

#include <utility>

namespace winkvor {

// The one order in which a view that reads its own input (the terminal, the console, answers
// read from a file) hands it to the engine: the time-out starts again, the view's call turns
// the input into engine calls, the watchdog learns of the record as the input left it, and the
// ending is carried out. A choice and the time-out end the process, saved; a close saves the
// record with no choice and marks the menu closed, so that the view leaves its loop and gives
// back what it took.
class MenuDriver {
public:
    explicit MenuDriver(MenuEngine& engine) : engine_(engine) {}

    // One input. `call` makes the engine calls for it and returns their update, which this
    // returns for the view to draw.
    template <typename Call> MenuUpdate input(Call&& call) {
        engine_.userInput();
        const MenuUpdate update = std::forward<Call>(call)();
        engine_.inputHandled();
        carryOut(update);
        return update;
    }

    // No input came until the time-out's next look: the time-out may end the menu.
    MenuUpdate tick();

    bool closed() const { return closed_; }

private:
    void carryOut(const MenuUpdate& update);

    MenuEngine& engine_;
    bool closed_ = false;
};

} // namespace winkvor
