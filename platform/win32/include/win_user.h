// Windows, messages, accelerators, message boxes, dialogs, cursor, resources.
#pragma once

#include "win_types.h"
