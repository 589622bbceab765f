#pragma once

#include "forms_types/types.h"

namespace winkvor::term {

// Black (0) or white (7) text, whichever reads better on the colour as a terminal with eight
// colours shows it, the fewest any colour terminal has.
int textColourOn(forms::Color colour);

// The terminal colour for a background: of the xterm 256-colour palette when the terminal has
// 256 colours, else of the eight basic colours (0 black .. 7 white). It is the one nearest to
// the colour on which textColourOn's text reads easily (a contrast of 4.5), or the nearest of
// all when none does.
int terminalColour(forms::Color colour, int colour_count);

// The colour a terminal shows for a colour number, in xterm's default palette.
forms::Color xtermColour(int index);

} // namespace winkvor::term
