// Every kind of enemy shot as the play view draws it: a camera-facing quad
// and a spinning shadow at the fixed shadow height.
#include "play/enemy_shot.h"

#include "world/media_tables.h"
#include "play/object_draw.h"

namespace {

constexpr float ShotShadowFloor = -10.0f;

}  // namespace

int EnemyShot::Draw(IDirect3DDevice9*, const float*) {
  const ActorState& s = State();
  AddFlatQuad(s, TexBullet, FacingCamera(s), s.size.x / 2.0f, s.size.z / 2.0f);
  return 0;
}

void EnemyShot::DrawShadow(IDirect3DDevice9*) { AddShadowQuad(State(), ShotShadowFloor - ShadowDrop); }
