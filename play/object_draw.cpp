// Models, flat quads and shadows of the game objects.
#include "play/object_draw.h"

#include "world/actor_state.h"
#include "world/media_tables.h"
#include "media/skinned_model.h"
#include "media/texture_bank.h"

// Turns an actor's state into models and textured quads. A model is drawn at once, while a quad is
// placed corner by corner and handed to the texture bank's batch. Shadows take the same path
// through AddFlatQuad with their own texture and placement. The matrix helpers build those
// placements, and their argument order decides the result.
float DrawModel(const ActorState& state, int meshSlot, const D3DXMATRIX& world, float time, DWORD setIndex) {
  SkinnedModel* model = state.meshes != nullptr ? state.meshes->models[meshSlot] : nullptr;
  return model != nullptr ? model->DrawAnimated(&world, time, setIndex) : time;
}

void AddFlatQuad(const ActorState& state, int group, const D3DXMATRIX& placement, float halfX, float halfZ,
                 const QuadTexture& texture) {
  if (state.textures == nullptr) return;
  // Triangle-strip order: corners 0 and 3 are opposite.
  constexpr float Corners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
  QuadVertex quad[4];
  for (int i = 0; i < 4; ++i) {
    const float cx = Corners[i][0];
    const float cz = Corners[i][1];
    const D3DXVECTOR3 local(cx * halfX, 0.0f, cz * halfZ);
    D3DXVECTOR3 placed;
    D3DXVec3TransformCoord(&placed, &local, &placement);
    // The corner signs -1 and +1 become 0 and 1 across the texture. With u0 0.1875 and du 0.0625,
    // the left corners get 0.1875 and the right ones 0.25.
    quad[i] = {placed.x, placed.y, placed.z, texture.u0 + texture.du * (cx + 1.0f) / 2.0f,
               texture.v0 + texture.dv * (cz + 1.0f) / 2.0f};
  }
  state.textures->AddQuad(group, quad[0], quad[1], quad[2], quad[3]);
}

void AddShadowQuad(const ActorState& state, float height) {
  const D3DXVECTOR3 floor(state.position.x, height, state.position.z);
  // The turn has to come before the move; the other way round, the shadow would swing about the
  // world origin.
  AddFlatQuad(state, TexShadow, Chain(RotationY(state.yaw), Translation(floor)), state.size.x / 2.0f,
              state.size.z / 2.0f);
}

D3DXMATRIX Chain(const D3DXMATRIX& first, const D3DXMATRIX& second) {
  D3DXMATRIX product;
  D3DXMatrixMultiply(&product, &first, &second);
  return product;
}

D3DXMATRIX Chain(const D3DXMATRIX& first, const D3DXMATRIX& second, const D3DXMATRIX& third) {
  return Chain(Chain(first, second), third);
}

D3DXMATRIX RotationY(float angle) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationY(&rotation, angle);
  return rotation;
}

D3DXMATRIX Translation(const D3DXVECTOR3& position) {
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, position.x, position.y, position.z);
  return translation;
}

D3DXMATRIX FacingCamera(const ActorState& state) {
  const D3DXMATRIX move = Translation(state.position);
  // The rotation is read through the pointer at each call, so a change to the shared matrix shows
  // in the next quad without touching the actor.
  return state.sharedMatrices[0] != nullptr ? Chain(*state.sharedMatrices[0], move) : move;
}
