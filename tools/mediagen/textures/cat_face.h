// The runner's cat face, shared by the life icon and the program icon.
#pragma once

#include "tools/mediagen/common/image.h"

namespace mediagen {

struct CatColors {
  Color fur, patch, outline, eyes;
};

// Paints the face centred at (cx, cy), `width` wide and `height` tall.
void PaintCatFace(Image& image, float cx, float cy, float width, float height, const CatColors& colors);

}  // namespace mediagen
