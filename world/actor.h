// The base of every scene and game object: a node of an intrusive list whose
// head lives in the World, with a second pair of links for the depth-sorted
// billboard list, and the operations the scene machine and the play view call.
#pragma once

#include "world/actor_state.h"
#include "world/world.h"

struct IDirect3DDevice9;
struct InputState;
class TextureFont;

// The kind argument of Actor::Message. Query kinds (cursor, boss, aim yaw,
// combo) answer through the result; every other kind answers 0.
enum MessageKind : int {
  MsgCursorQuery = 0,
  MsgDamage = 1,
  MsgKill = 3,
  MsgAddScore = 4,
  MsgShotKillScore = 5,
  MsgQueryBoss = 6,
  MsgMeleeHit = 7,
  MsgQueryAimYaw = 9,
  MsgRunOver = 10,
  MsgItemPicked = 12,
  MsgQueryCombo = 14,
};

class Actor {
 public:
  // Links in front of successor and copies the inherited part of spawn. The
  // caller then stores the new actor into *head: a new actor is always first.
  Actor(Actor* successor, Actor** head, const ActorState& spawn);
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;
  // Unlinks the actor from its list; its spheres go with its state.
  virtual ~Actor();

  // One of the actor's own matrices; none by default.
  virtual D3DXMATRIX* GetMatrix(int which);
  // A synchronous message of a MessageKind; unhandled kinds answer 0.
  virtual float Message(float value, int kind, World* world);
  // One step. extra is the ButtonMap (menus), the replay flag (play scene),
  // the CourseGrid (runner, shots, enemies) or null.
  virtual int Update(const InputState* input, float stepSeconds, World* world, void* extra);
  // screen: the back buffer's width and height for scenes, null for objects.
  virtual int Draw(IDirect3DDevice9* device, const float* screen);
  virtual int DrawTranslucent(IDirect3DDevice9* device, int pass);
  virtual void DrawShadow(IDirect3DDevice9* device);
  virtual int DrawOverlay(IDirect3DDevice9* device, TextureFont* font);

  ActorState& State() { return state; }
  const ActorState& State() const { return state; }
  Actor* Next() const { return next; }
  Actor* Prev() const { return prev; }

  Actor* SortPrev() const { return sortPrev; }
  Actor* SortNext() const { return sortNext; }
  // Threads this actor into World::sortedBillboards, nearest (largest y + z)
  // first; among equal keys the one inserted last comes last.
  void InsertByDepth(World* world);

 private:
  float DepthKey() const { return state.position.y + state.position.z; }

  ActorState state;
  Actor* prev = nullptr;
  Actor* next = nullptr;
  Actor* sortPrev = nullptr;
  Actor* sortNext = nullptr;
  Actor** listHead = nullptr;
};
