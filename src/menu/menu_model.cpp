#include "menu/menu_model.h"

// LabelText and MenuModel are defined inline in the header: the reader appends every byte of a
// menu file through them.
