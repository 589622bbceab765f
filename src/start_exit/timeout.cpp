#include "start_exit/timeout.h"
