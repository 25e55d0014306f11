// The list heads that the scene and every game object share.
#pragma once

class Actor;

// Owned by the game application and passed to every update and message.
// Each head is the first actor of its list, null when the list is empty.
struct World {
  Actor* scene = nullptr;          // the current scene, a list of one
  Actor* pendingDelete = nullptr;  // not a list: the actor that asked, in its update, to be deleted
  Actor* sortedBillboards = nullptr;  // nearest effect first, threaded through the sort links
  Actor* players = nullptr;
  Actor* playerShots = nullptr;
  Actor* enemies = nullptr;  // enemies and bosses
  Actor* effects = nullptr;  // explosions and sparks
  Actor* enemyShots = nullptr;
  Actor* pickupItems = nullptr;
};
