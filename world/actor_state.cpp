// Copying the inherited part of a spawn state.
#include "world/actor_state.h"

// Copies media and matrix pointers as addresses, so both states share those objects; leaving the
// sphere pointer out keeps two destructors from deleting one array.
void ActorState::CopyFrom(const ActorState& source) {
  position = source.position;
  velocity = source.velocity;
  pitch = source.pitch;
  yaw = source.yaw;
  roll = source.roll;
  size = source.size;
  life = source.life;
  levelFactor = source.levelFactor;
  stateCode = source.stateCode;
  textures = source.textures;
  meshes = source.meshes;
  sounds = source.sounds;
  music = source.music;
  for (int i = 0; i < 3; ++i) sharedMatrices[i] = source.sharedMatrices[i];
}
