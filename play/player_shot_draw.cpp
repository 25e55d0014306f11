// A runner shot as the play view draws it: a level quad and its shadow.
#include "play/player_shot.h"

#include "world/media_tables.h"
#include "play/object_draw.h"

int PlayerShot::Draw(IDirect3DDevice9*, const float*) {
  const ActorState& s = State();
  AddFlatQuad(s, TexShot, Chain(RotationY(s.yaw), Translation(s.position)), s.size.x / 2.0f, s.size.z / 2.0f);
  return 0;
}

void PlayerShot::DrawShadow(IDirect3DDevice9*) { AddShadowQuad(State(), shadowFloor - ShadowDrop); }
