#include "menu/menu_reader.h"
