/*
 * Hands an update that carries an ending to the engine before it marks the menu closed.
 */
#include "engine/menu_driver.h"

namespace winkvor {

MenuUpdate MenuDriver::tick() {
    const MenuUpdate update = engine_.tick();
    carryOut(update);
    return update;
}

void MenuDriver::carryOut(const MenuUpdate& update) {
    if (update.ending != Ending::None) {
        engine_.leave(update);
        closed_ = true;
    }
}

} // namespace winkvor
