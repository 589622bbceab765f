#include "start_exit/startup.h"
