// The pictures of the game's texture series and of its icon, one function
// per picture. Each returns the finished image; the caller writes the file.
#pragma once

#include "tools/mediagen/common/image.h"

namespace mediagen {

// Flat glows and sprites.
Image PaintShot();        // the runner's paper charm, front at the top, binary alpha
Image PaintExplosions();  // 16 frames of 64 x 64 side by side
Image PaintBullet();      // the enemies' shots
Image PaintPhoton();      // sparks
Image PaintShadow();
Image PaintItems();       // right half: rare picture above, ordinary below

// Field series: frames 0 to 3 and 5 are plain placeholders.
Image PaintPlaceholder(int frame);
Image PaintLifeIcon();  // left half: life held; right half: life lost
Image PaintTitle();

// The 10 by 8 glyph grid; frame 0 for the HUD, frame 1 (white) for the rest.
Image PaintGlyphGrid(int frame);

// Course floors, all seamless and opaque.
Image PaintPath();
Image PaintPaving();
Image PaintGrass();
Image PaintWater();

Image PaintIcon();

}  // namespace mediagen
