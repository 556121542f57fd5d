/*
 * Checks what happens when several worlds exist at once: an object moved between them is disabled
 * and enabled again and is then stepped by its new world only, and World::Current follows the
 * worlds still alive. A counting component records the hooks.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {
class Counter : public Behaviour {
  public:
    int enables = 0, disables = 0, updates = 0;

  protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
};
} // namespace

TEST(WorldsTest, MovingAnObjectToAnotherWorldDisablesItThereAndEnablesItHere) {
    World from;
    World to;
    GameObject* item = from.Add(GameObject::Create("Item"));
    Counter* counter = item->AddComponent<Counter>();
    GameObject* shelf = to.Add(GameObject::Create("Shelf"));

    item->SetParent(shelf);

    EXPECT_EQ(item->world(), &to);
    EXPECT_EQ(counter->disables, 1);
    // One enable came from adding the component in the first world, the second from the move.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_TRUE(counter->isActiveAndEnabled());
    from.Step(1 / 60.f);
    EXPECT_EQ(counter->updates, 0) << "the old world no longer runs it";
    to.Step(1 / 60.f);
    EXPECT_EQ(counter->updates, 1);
}

TEST(WorldsTest, TheCurrentWorldIsTheNewestOneStillAliveWhateverOrderTheyEndIn) {
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    EXPECT_EQ(World::Current(), second.get());
    // Ending the older world must leave the current one alone; only the end of the last world
    // makes it null.
    first.reset();
    EXPECT_EQ(World::Current(), second.get());
    second.reset();
    EXPECT_EQ(World::Current(), nullptr) << "no handle to a world that has ended";
}
