// A pickup item as the play view draws it: a camera-facing square whose
// picture spins within it.
#include "play/pickup_item.h"

#include "world/media_tables.h"
#include "play/object_draw.h"

int PickupItem::Draw(IDirect3DDevice9*, const float*) {
  const ActorState& s = State();
  // The pictures sit in the texture's lower right quarter (the rare one a
  // half further down), reached through the wrapping addressing; u runs
  // backwards so the picture reads the right way round from the camera.
  const QuadTexture picture{0.0f, -0.5f, 0.5f + pictureOffset, 0.5f};
  const float half = 3.0f * s.size.x;
  AddFlatQuad(s, TexItemG, Chain(RotationY(s.yaw), FacingCamera(s)), half, half, picture);
  return 0;
}
