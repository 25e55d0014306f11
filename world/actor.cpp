// List linking, the base operations and the depth-sorted billboard list.
#include "world/actor.h"

// Threads actors into their lists through links they carry themselves and gives the virtual
// operations defaults that do nothing. The constructor links the old head back to the new actor
// but leaves *head alone, which is why the destructor compares *head with itself before moving it.
Actor::Actor(Actor* successor, Actor** head, const ActorState& spawn) : next(successor), listHead(head) {
  if (next != nullptr) next->prev = this;
  state.CopyFrom(spawn);
}

Actor::~Actor() {
  if (prev != nullptr) {
    prev->next = next;
  } else if (listHead != nullptr && *listHead == this) {
    // An actor that never became the head (its spawner did not store it)
    // leaves the head alone.
    *listHead = next;
  }
  if (next != nullptr) next->prev = prev;
}

D3DXMATRIX* Actor::GetMatrix(int) { return nullptr; }

float Actor::Message(float, int, World*) { return 0.0f; }

int Actor::Update(const InputState*, float, World*, void*) { return 0; }

int Actor::Draw(IDirect3DDevice9*, const float*) { return 0; }

int Actor::DrawTranslucent(IDirect3DDevice9*, int) { return 0; }

void Actor::DrawShadow(IDirect3DDevice9*) {}

int Actor::DrawOverlay(IDirect3DDevice9*, TextureFont*) { return 0; }

void Actor::InsertByDepth(World* world) {
  sortPrev = nullptr;
  sortNext = nullptr;
  const float key = DepthKey();
  Actor* p = world->sortedBillboards;
  if (p == nullptr) {
    world->sortedBillboards = this;
    return;
  }
  // Walking past equal keys keeps insertion order among them: with keys 5 and 3 listed, a new 3
  // goes last, while a 4 stops at the 3 and goes before it.
  while (p->DepthKey() >= key) {
    if (p->sortNext == nullptr) {
      p->sortNext = this;
      sortPrev = p;
      return;
    }
    p = p->sortNext;
  }
  sortNext = p;
  sortPrev = p->sortPrev;
  p->sortPrev = this;
  if (sortPrev != nullptr) {
    sortPrev->sortNext = this;
  } else {
    world->sortedBillboards = this;
  }
}
