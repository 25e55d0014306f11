// The runner as the play view draws it: three body models sharing one pose,
// the dash swirl, the strike effect and the blob shadow.
#include "play/player.h"

#include "world/media_tables.h"
#include "play/object_draw.h"
#include "arithmetic/single_precision.h"

namespace {

constexpr float StrikeTiltOnGround = 0.05f;  // in half turns about z
constexpr float StrikeTiltInAir = 0.2f;
constexpr float StrikeSpin = -20.0f;  // turns of the effect per turn of the swirl

}  // namespace

int Player::Draw(IDirect3DDevice9*, const float*) {
  DrawBodyPart(MeshNekoMune, chestTurn);
  DrawBodyPart(MeshNekoHead, headTurn);
  FollowAnimation(DrawBodyPart(MeshNekoLeg, 0.0f));
  DrawSwirl();
  DrawStrikeEffect();
  return 0;
}

float Player::DrawBodyPart(int meshSlot, float turn) const {
  const ActorState& s = State();
  D3DXMATRIX somersault;
  D3DXMatrixRotationX(&somersault, s.pitch);
  const D3DXMATRIX world = Chain(RotationY(s.yaw + turn), somersault, Translation(s.position));
  return DrawModel(s, meshSlot, world, animTime, animSet);
}

void Player::DrawSwirl() const {
  const ActorState& s = State();
  // The swirl is as wide as what is left of the dash: nothing once it is over.
  D3DXMATRIX spread;
  D3DXMatrixScaling(&spread, 0.1f * dashTime, 1.0f, 0.1f * dashTime);
  DrawModel(s, MeshNaruto, Chain(spread, RotationY(swirlAngle), Translation(s.position)), 0.0f, 0);
}

void Player::DrawStrikeEffect() const {
  const ActorState& s = State();
  if (s.spheres[RunnerSphereStrike].radius == 0.0f) return;
  D3DXMATRIX tilt;
  D3DXMatrixRotationZ(&tilt, -SinglePi * (s.onGround ? StrikeTiltOnGround : StrikeTiltInAir));
  const D3DXMATRIX spun = Chain(RotationY(StrikeSpin * swirlAngle), tilt, RotationY(aimYaw));
  DrawModel(s, MeshOharai, Chain(spun, Translation(s.position)), 0.0f, 0);
}

void Player::DrawShadow(IDirect3DDevice9*) { AddShadowQuad(State(), State().groundHeight - ShadowDrop); }
