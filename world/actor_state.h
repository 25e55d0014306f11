// The physical state and shared media pointers of every scene and game
// object; used on its own, the spawn state handed to every constructor.
#pragma once

#include <cstdint>

#include <d3dx9_math.h>

class TextureBank;
struct MeshTable;
struct SoundTable;
struct MusicTable;

// One collision sphere, placed relative to its owner's position.
struct HitSphere {
  D3DXVECTOR3 offset;
  float radius = 0.0f;
};

// Starts all zero. Owns its sphere array, so it is never copied whole: a
// spawner copies what a new object inherits with CopyFrom.
struct ActorState {
  ActorState() = default;
  ActorState(const ActorState&) = delete;
  ActorState& operator=(const ActorState&) = delete;
  ~ActorState() { delete[] spheres; }

  // Takes every field of source except the spheres and the ground contact,
  // which stay this state's own.
  void CopyFrom(const ActorState& source);

  D3DXVECTOR3 position;  // course units; y up, the course runs towards -z
  D3DXVECTOR3 velocity;  // units per second
  float pitch = 0.0f;    // radians about x
  float yaw = 0.0f;      // radians about y: 0 faces -z, pi faces the camera
  float roll = 0.0f;     // radians about z; the menus' backdrop spin
  D3DXVECTOR3 size;      // full extents
  float life = 0.0f;     // hit points, spare lives, shot power, item value or time left
  double levelFactor = 0.0;
  std::int32_t stateCode = 0;
  std::int32_t onGround = 0;  // 1 while standing on the ground
  float groundHeight = 0.0f;
  HitSphere* spheres = nullptr;  // owned, allocated with new[] by the derived class
  std::int32_t sphereCount = 0;
  TextureBank* textures = nullptr;  // shared, not owned
  MeshTable* meshes = nullptr;
  SoundTable* sounds = nullptr;
  MusicTable* music = nullptr;
  // The play scene's matrices; the first turns billboards to face the camera.
  D3DXMATRIX* sharedMatrices[3] = {nullptr, nullptr, nullptr};
};
