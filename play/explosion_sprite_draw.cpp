// Explosion and spark billboards as the play view draws them, back to front
// through the depth-sorted list.
#include "play/explosion_sprite.h"
#include "play/spark_sprite.h"

#include "world/media_tables.h"
#include "play/object_draw.h"

namespace {

constexpr int StripFrames = 16;  // the explosion frames side by side in one texture

void AddBillboard(const ActorState& state, int group, const QuadTexture& texture) {
  AddFlatQuad(state, group, FacingCamera(state), state.size.x / 2.0f, state.size.z / 2.0f, texture);
}

}  // namespace

int ExplosionSprite::DrawTranslucent(IDirect3DDevice9*, int) {
  constexpr float FrameWidth = 1.0f / StripFrames;
  AddBillboard(State(), TexBom, {static_cast<float>(frame) * FrameWidth, FrameWidth, 0.0f, 1.0f});
  return 0;
}

int SparkSprite::DrawTranslucent(IDirect3DDevice9*, int) {
  AddBillboard(State(), TexPhoton, {});
  return 0;
}
