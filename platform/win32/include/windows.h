// The Windows stand-in's umbrella header, as the game includes it.
#pragma once

#include "win_types.h"
#include "win_base.h"
#include "win_com.h"
#include "win_user.h"
// GDI lives in its own stand-in library, platform_gdi.
#include "../../gdi/include/wingdi.h"
