#include "start_exit/state_file.h"
