// The Windows stand-in's umbrella header, as the game includes it.
#pragma once

#include "win_types.h"
#include "win_base.h"
#include "win_com.h"
#include "win_user.h"
// GDI is a stand-in library of its own, platform_gdi: code that draws with
// it includes <wingdi.h> and links that library.
