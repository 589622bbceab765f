#pragma once

#include "forms/types.h"

namespace winkvor::term {

// The terminal colour nearest to an RGB colour: of the xterm 256-colour palette when the
// terminal has 256 colours, else of the eight basic colours (0 black .. 7 white).
int terminalColour(forms::Color colour, int colour_count);

// Black (0) or white (7) text, whichever reads better on the colour.
int textColourOn(forms::Color colour);

} // namespace winkvor::term
