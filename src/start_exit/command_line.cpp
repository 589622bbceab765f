#include "start_exit/command_line.h"
