// An enemy as the play view draws it: its animated model and a blob shadow.
// The bosses draw the same way unless they say otherwise.
#include "play/enemy.h"

#include "play/object_draw.h"

int Enemy::Draw(IDirect3DDevice9*, const float*) {
  const ActorState& s = State();
  D3DXMATRIX turn;
  D3DXMatrixRotationYawPitchRoll(&turn, s.yaw, s.pitch, s.roll);
  // The model hands back its time wrapped by one period, which keeps the
  // animation time small however long the enemy lives.
  animTime = DrawModel(s, meshSlot, Chain(turn, Translation(s.position)), animTime, 0);
  return 0;
}

void Enemy::DrawShadow(IDirect3DDevice9*) { AddShadowQuad(State(), shadowFloor - ShadowDrop); }
