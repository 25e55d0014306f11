// Kernel-side calls: files, text conversion, timers, registry, COM start-up.
#pragma once

#include "win_types.h"
