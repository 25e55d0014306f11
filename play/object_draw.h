// What the game objects' draws share: models drawn by their mesh slot, flat
// quads appended to the texture bank's batches, and blob shadows. The play
// view flushes the batches; an object never draws a flat picture itself.
#pragma once

#include <d3dx9_math.h>

struct ActorState;

// Shadows lie this far below the height they follow, just above the floors,
// which are drawn 0.8 below the ground.
inline constexpr float ShadowDrop = 0.78f;

// How a quad's texture is spread: u runs from u0 at its -x corners to
// u0 + du at its +x corners, v from v0 at its -z corners to v0 + dv.
struct QuadTexture {
  float u0 = 0.0f;
  float du = 1.0f;
  float v0 = 0.0f;
  float dv = 1.0f;
};

// Draws the model of the mesh slot and returns the time it hands back; the
// time unchanged when there is no model table or no model in the slot.
float DrawModel(const ActorState& state, int meshSlot, const D3DXMATRIX& world, float time, DWORD setIndex);

// Appends the quad with the local corners (cx * halfX, 0, cz * halfZ), cx and
// cz each -1 or +1, placed by `placement`, to the group's batch of the
// actor's texture bank; nothing without a bank.
void AddFlatQuad(const ActorState& state, int group, const D3DXMATRIX& placement, float halfX, float halfZ,
                 const QuadTexture& texture = {});

// The actor's blob shadow: its size x by size z quad turned by its yaw and
// laid flat at `height`, into the shadow batch.
void AddShadowQuad(const ActorState& state, float height);

// Matrix products in the row-vector order: the first factor applies first.
D3DXMATRIX Chain(const D3DXMATRIX& first, const D3DXMATRIX& second);
D3DXMATRIX Chain(const D3DXMATRIX& first, const D3DXMATRIX& second, const D3DXMATRIX& third);
D3DXMATRIX RotationY(float angle);
D3DXMATRIX Translation(const D3DXVECTOR3& position);

// The play scene's camera-facing rotation (the first shared matrix, the
// identity without one) followed by the move to the actor's position.
D3DXMATRIX FacingCamera(const ActorState& state);
