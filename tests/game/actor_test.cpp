// Actor lists: linking in front, unlinking, spawn states and the
// depth-sorted billboard list.
#include <gtest/gtest.h>

#include <vector>

#include "world/actor.h"
#include "world/media_tables.h"

namespace {

// Adds no behaviour of its own, so the tests see what the base class does.
class TestActor final : public Actor {
 public:
  TestActor(Actor* successor, Actor** head, const ActorState& spawn) : Actor(successor, head, spawn) {}
};

// Builds actors into a list the way every spawner does: in front of the
// head, then stored as the new head.
class ActorListTest : public ::testing::Test {
 protected:
  // Ends only because deleting the head makes the actor's destructor move world.effects on to the
  // next actor, and to null after the last one.
  ~ActorListTest() override {
    while (world.effects != nullptr) delete world.effects;
  }

  // The constructor receives the current head as successor and the head's address, but the
  // assignment is what makes the new actor the head. The list owns the result. y and z matter only
  // to the depth tests, where their sum is the sort key.
  Actor* Spawn(float y = 0.0f, float z = 0.0f) {
    ActorState spawn;
    spawn.position = D3DXVECTOR3(0.0f, y, z);
    world.effects = new TestActor(world.effects, &world.effects, spawn);
    return world.effects;
  }

  // Follows the forward links only, so the tests check Prev separately to prove that both
  // directions agree.
  std::vector<Actor*> ListOrder() const {
    std::vector<Actor*> order;
    for (Actor* a = world.effects; a != nullptr; a = a->Next()) order.push_back(a);
    return order;
  }

  // Walks the second, independent chain, which starts at world.sortedBillboards and holds only
  // actors passed to InsertByDepth.
  std::vector<Actor*> DepthOrder() const {
    std::vector<Actor*> order;
    for (Actor* a = world.sortedBillboards; a != nullptr; a = a->SortNext()) order.push_back(a);
    return order;
  }

  World world;
};

// Spawning links an actor into the effects list alone; its sort links stay null until it is
// inserted by depth.
TEST_F(ActorListTest, FirstActorIsTheHeadWithNoNeighbours) {
  Actor* only = Spawn();
  EXPECT_EQ(world.effects, only);
  EXPECT_EQ(only->Prev(), nullptr);
  EXPECT_EQ(only->Next(), nullptr);
  EXPECT_EQ(only->SortPrev(), nullptr);
  EXPECT_EQ(only->SortNext(), nullptr);
}

TEST_F(ActorListTest, NewActorsGoInFront) {
  Actor* first = Spawn();
  Actor* second = Spawn();
  EXPECT_EQ(ListOrder(), (std::vector<Actor*>{second, first}));
  EXPECT_EQ(first->Prev(), second);
  EXPECT_EQ(second->Prev(), nullptr);
}

// The list starts as a, b, c. Deleting b covers an actor with two neighbours, deleting a covers a
// head with a successor, and deleting c covers the last actor, which must leave the head null.
TEST_F(ActorListTest, DeletingJoinsTheNeighboursOrMovesTheHead) {
  Actor* c = Spawn();
  Actor* b = Spawn();
  Actor* a = Spawn();
  delete b;
  EXPECT_EQ(ListOrder(), (std::vector<Actor*>{a, c}));
  EXPECT_EQ(c->Prev(), a);
  delete a;
  EXPECT_EQ(world.effects, c);
  EXPECT_EQ(c->Prev(), nullptr);
  delete c;
  EXPECT_EQ(world.effects, nullptr);
}

// Construction alone already links the new actor before the old head. Deleting it must therefore
// set the old head's Prev back to null, while world.effects keeps its value throughout.
TEST_F(ActorListTest, AnActorNeverStoredAsHeadLeavesTheHeadAlone) {
  Actor* head = Spawn();
  ActorState spawn;
  Actor* unstored = new TestActor(world.effects, &world.effects, spawn);
  delete unstored;
  EXPECT_EQ(world.effects, head);
  EXPECT_EQ(head->Prev(), nullptr);
}

TEST(ActorState, StartsAllZero) {
  const ActorState s;
  EXPECT_EQ(s.position, D3DXVECTOR3());
  EXPECT_EQ(s.life, 0.0f);
  EXPECT_EQ(s.levelFactor, 0.0);
  EXPECT_EQ(s.spheres, nullptr);
  EXPECT_EQ(s.sphereCount, 0);
  EXPECT_EQ(s.meshes, nullptr);
  EXPECT_EQ(s.sharedMatrices[2], nullptr);
}

// The source gets a distinct value in each field checked, so a field that is skipped or mixed up
// shows. Spheres and ground contact belong to one state and must stay behind.
TEST(ActorState, CopyFromKeepsOwnSpheresAndGroundContact) {
  D3DXMATRIX billboard;
  SoundTable sounds;
  ActorState source;
  source.position = D3DXVECTOR3(1, 2, 3);
  source.velocity = D3DXVECTOR3(4, 5, 6);
  source.pitch = 0.1f;
  source.yaw = 0.2f;
  source.roll = 0.3f;
  source.size = D3DXVECTOR3(7, 8, 9);
  source.life = 10.0f;
  source.levelFactor = 1.5;
  source.stateCode = 6;
  source.onGround = 1;
  source.groundHeight = 4.0f;
  // The state that holds this array frees it. Copying the pointer would leave two states freeing
  // the same spheres.
  source.spheres = new HitSphere[2];
  source.sphereCount = 2;
  source.sounds = &sounds;
  source.sharedMatrices[0] = &billboard;

  ActorState copy;
  // A value unlike both the default and the source's 4.0 shows that CopyFrom leaves the field
  // untouched, rather than clearing it.
  copy.groundHeight = -1.0f;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.position, source.position);
  EXPECT_EQ(copy.velocity, source.velocity);
  EXPECT_EQ(copy.roll, 0.3f);
  EXPECT_EQ(copy.size, source.size);
  EXPECT_EQ(copy.life, 10.0f);
  EXPECT_EQ(copy.levelFactor, 1.5);
  EXPECT_EQ(copy.stateCode, 6);
  EXPECT_EQ(copy.sounds, source.sounds);
  EXPECT_EQ(copy.sharedMatrices[0], &billboard);
  EXPECT_EQ(copy.spheres, nullptr);
  EXPECT_EQ(copy.sphereCount, 0);
  EXPECT_EQ(copy.onGround, 0);
  EXPECT_EQ(copy.groundHeight, -1.0f);
}

// The inner block ends the spawn state's life before the actor is examined, so a pointer shared
// with it would already dangle.
TEST(ActorState, SpawnStateNeverHandsOverItsSpheres) {
  Actor* head = nullptr;
  {
    ActorState spawn;
    spawn.spheres = new HitSphere[1];
    spawn.sphereCount = 1;
    spawn.life = 3.0f;
    head = new TestActor(head, &head, spawn);
  }  // the spawn state frees its own spheres here, and only those
  EXPECT_EQ(head->State().spheres, nullptr);
  EXPECT_EQ(head->State().life, 3.0f);
  delete head;
  EXPECT_EQ(head, nullptr);
}

// Derived actors may override just what they need, because each base operation accepts null
// arguments here and answers zero or null.
TEST(Actor, BaseOperationsDoNothing) {
  Actor* head = nullptr;
  ActorState spawn;
  head = new TestActor(head, &head, spawn);
  World world;
  for (int kind : {0, 1, 6, 14, 99}) {  // cursor, damage, boss, combo and an unknown kind
    EXPECT_EQ(head->Message(5.0f, kind, &world), 0.0f);
  }
  EXPECT_EQ(head->GetMatrix(0), nullptr);
  EXPECT_EQ(head->Update(nullptr, 0.0166f, &world, nullptr), 0);
  EXPECT_EQ(head->Draw(nullptr, nullptr), 0);
  EXPECT_EQ(head->DrawTranslucent(nullptr, 0), 0);
  EXPECT_EQ(head->DrawOverlay(nullptr, nullptr), 0);
  delete head;
}

// The keys y + z are -100, -45 and 10, and the largest comes first. Inserting farthest, nearest,
// then middle covers an empty list, a new head and a place between two actors.
TEST_F(ActorListTest, DepthListPutsTheNearestFirst) {
  Actor* farthest = Spawn(0.0f, -100.0f);
  Actor* middle = Spawn(5.0f, -50.0f);
  Actor* nearest = Spawn(0.0f, 10.0f);
  farthest->InsertByDepth(&world);
  EXPECT_EQ(world.sortedBillboards, farthest);
  nearest->InsertByDepth(&world);
  middle->InsertByDepth(&world);
  EXPECT_EQ(DepthOrder(), (std::vector<Actor*>{nearest, middle, farthest}));
  EXPECT_EQ(farthest->SortPrev(), middle);
  EXPECT_EQ(middle->SortPrev(), nearest);
  EXPECT_EQ(nearest->SortPrev(), nullptr);
}

// An actor with an equal key goes behind those already inserted. Walking back from the tail then
// meets the newest first.
TEST_F(ActorListTest, EqualKeysKeepInsertionOrderSoTheLastIsDrawnFirst) {
  // y + z is 0 for all three.
  Actor* a = Spawn(1.0f, -1.0f);
  Actor* b = Spawn(2.0f, -2.0f);
  Actor* c = Spawn(0.0f, 0.0f);
  for (Actor* actor : {a, b, c}) actor->InsertByDepth(&world);
  EXPECT_EQ(DepthOrder(), (std::vector<Actor*>{a, b, c}));
  // The view draws from the tail back along the predecessors.
  std::vector<Actor*> drawn;
  Actor* tail = c;
  for (Actor* p = tail; p != nullptr; p = p->SortPrev()) drawn.push_back(p);
  EXPECT_EQ(drawn, (std::vector<Actor*>{c, b, a}));
}

// Clearing the head does not touch the actors' own links. After the first pass b still has a as
// its sort predecessor, so insertion must overwrite the old links or b would lead back to an actor
// outside the new list.
TEST_F(ActorListTest, ReinsertionAfterAResetRebuildsTheList) {
  Actor* a = Spawn(0.0f, -10.0f);
  Actor* b = Spawn(0.0f, -20.0f);
  a->InsertByDepth(&world);
  b->InsertByDepth(&world);
  // A new pass: only b is still alive.
  world.sortedBillboards = nullptr;
  b->InsertByDepth(&world);
  EXPECT_EQ(DepthOrder(), (std::vector<Actor*>{b}));
  EXPECT_EQ(b->SortPrev(), nullptr);
}

}  // namespace
