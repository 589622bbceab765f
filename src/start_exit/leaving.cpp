#include "start_exit/leaving.h"
