// Shared rules of the objects on the course.
#include "play/stage_object.h"

#include <algorithm>

#include "world/media_tables.h"
#include "media/sound_clip.h"

float ScrollStep(const World* world) { return world->scene ? world->scene->State().position.z : 0.0f; }

void PlayLayered(const ActorState& state, int soundSlot) {
  if (state.sounds) PlayClip(state.sounds->clips[soundSlot], DMUS_SEGF_SECONDARY);
}

float FacingYaw(float dx, float dz, float distance) {
  // Rounding can push the cosine a hair past 1; acos would then give NaN.
  const float cosine = std::clamp(dz / distance, -1.0f, 1.0f);
  // With dx 0 and dz -1 the arc cosine is pi and the yaw 0; with dz 1 it is 0 and the yaw pi. A
  // positive dx gives the negative yaws: dx 1, dz 0 ends at -pi/2.
  return dx <= 0.0f ? SinglePi - SingleAcos(cosine) : SingleAcos(cosine) - SinglePi;
}

bool SpheresTouch(const D3DXVECTOR3& centreA, float radiusA, const D3DXVECTOR3& centreB, float radiusB) {
  const float dx = centreA.x - centreB.x;
  const float dy = centreA.y - centreB.y;
  const float dz = centreA.z - centreB.z;
  const float reach = radiusA + radiusB;
  // Comparing squares spares the square root. The test is strict: radii 1 and 2 at distance 3 give
  // 9 < 9, so no contact.
  return dx * dx + dy * dy + dz * dz < reach * reach;
}

D3DXVECTOR3 SphereCentre(const ActorState& state, int index) {
  const HitSphere& sphere = state.spheres[index];
  return D3DXVECTOR3(state.position.x + sphere.offset.x, state.position.y + sphere.offset.y,
                     state.position.z + sphere.offset.z);
}

D3DXVECTOR3 TurnedSphereCentre(const ActorState& state, int index) {
  D3DXMATRIX turn;
  D3DXMatrixRotationYawPitchRoll(&turn, state.yaw, state.pitch, state.roll);
  D3DXVECTOR3 offset;
  // Transformed as a direction, so only the turn applies; the position is added afterwards.
  D3DXVec3TransformNormal(&offset, &state.spheres[index].offset, &turn);
  return state.position + offset;
}
