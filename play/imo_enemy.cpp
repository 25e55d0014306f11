// The caterpillar.
#include "play/imo_enemy.h"

#include "world/media_tables.h"

// Reuses the regular enemy with its own mesh and an empty firing step.
ImoEnemy::ImoEnemy(Actor* next, Actor** listHead, const ActorState& spawn) : Enemy(next, listHead, spawn) {
  meshSlot = MeshImo;
}

int ImoEnemy::Fire(float, World*) { return 0; }
