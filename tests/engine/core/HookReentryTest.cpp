/*
 * Checks that objects survive hooks that change the tree while the engine is still walking it.
 * Hooked components write each hook to the shared g_log and can run one planned action from
 * OnDisable or OnDestroy, such as switching the parent back on or destroying an object already
 * going. The tests then compare the log, the active states and the engine's warnings, which the
 * fixture collects through a Debug listener. SetUp empties the log, because it outlives each test.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> g_log;

// Records its hooks and runs an optional action from inside each of them.
class Hooked : public Behaviour {
  public:
    explicit Hooked(std::string t) : tag(std::move(t)) {}
    std::string tag;
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

  protected:
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void OnDisable() override {
        g_log.push_back(tag + ".OnDisable");
        // The action is moved out of the field before it runs. It therefore runs once, even if it
        // causes the same hook again, and the local copy keeps it alive whatever happens to the
        // component meanwhile.
        if (auto fn = std::exchange(onDisable, nullptr)) fn();
    }
    void OnDestroy() override {
        g_log.push_back(tag + ".OnDestroy");
        // Same pattern as in OnDisable; here it also lets the action destroy the very component
        // that held it.
        if (auto fn = std::exchange(onDestroy, nullptr)) fn();
    }
};

struct HookReentryTest : ::testing::Test {
    void SetUp() override {
        g_log.clear();
        listener = Debug::AddListener([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    // The world is destroyed after this, and after the warnings list too, since members go in
    // reverse order. A listener left in place could then write to a list that no longer exists.
    void TearDown() override { Debug::RemoveListener(listener); }
    World world;
    int listener = 0;
    std::vector<std::string> warnings;
};

int Count(const std::string& entry) {
    return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry));
}
} // namespace

// A panel that refuses to be hidden switches itself back on from OnDisable; the rest of it must keep running.
TEST_F(HookReentryTest, SwitchingBackOnFromOnDisableLeavesEveryPartRunning) {
    GameObject* panel = world.Add(GameObject::Create("Panel"));
    Hooked* first = panel->AddComponent<Hooked>("first");
    Hooked* second = panel->AddComponent<Hooked>("second");
    Hooked* child = panel->CreateChild("Child")->AddComponent<Hooked>("child");
    // Runs while the panel is being switched off, with second and child still to be dealt with.
    first->onDisable = [panel] { panel->SetActive(true); };

    panel->SetActive(false);

    EXPECT_TRUE(panel->activeInHierarchy());
    for (Hooked* h : {first, second, child})
        EXPECT_TRUE(h->isActiveAndEnabled()) << h->tag;
    // Drops the entries from setup and switching, so that only the next frame is counted.
    g_log.clear();
    world.Step(1 / 60.f);
    EXPECT_EQ(Count("first.Update") + Count("second.Update") + Count("child.Update"), 3)
        << ::testing::PrintToString(g_log);
}

TEST_F(HookReentryTest, SwitchingTheParentBackOnFromAChildsOnDisableLeavesTheTreeRunning) {
    GameObject* panel = world.Add(GameObject::Create("Panel"));
    GameObject* a = panel->CreateChild("A");
    Hooked* aHook = a->AddComponent<Hooked>("a");
    Hooked* b = panel->CreateChild("B")->AddComponent<Hooked>("b");
    // A comes before B in the tree, so B is reached with the panel already switched back on.
    aHook->onDisable = [panel] { panel->SetActive(true); };

    panel->SetActive(false);

    EXPECT_TRUE(aHook->isActiveAndEnabled());
    EXPECT_TRUE(b->isActiveAndEnabled()) << ::testing::PrintToString(g_log);
}

// A screen that hides one of its parts from OnDisable: the part's own behaviours are disabled too.
TEST_F(HookReentryTest, AChildHiddenFromItsParentsOnDisableIsDisabled) {
    GameObject* panel = world.Add(GameObject::Create("Panel"));
    Hooked* screen = panel->AddComponent<Hooked>("screen");
    GameObject* part = panel->CreateChild("Part");
    Hooked* label = part->AddComponent<Hooked>("label");
    // The part is hidden for its own sake while its parent is being hidden, so there are two
    // reasons to disable label but only one OnDisable is allowed.
    screen->onDisable = [part] { part->SetActive(false); };

    panel->SetActive(false);

    EXPECT_FALSE(label->isActiveAndEnabled());
    EXPECT_EQ(Count("label.OnDisable"), 1) << ::testing::PrintToString(g_log);
    panel->SetActive(true);
    // The single OnEnable is the one from setup. Showing the panel again does not undo the part's
    // own SetActive(false).
    EXPECT_EQ(Count("label.OnEnable"), 1) << "the hidden part stays hidden";
}

// Destroying at once what is already being destroyed must not free it under the walk that destroys it.
TEST_F(HookReentryTest, DestroyImmediateFromInsideADestructionIsSafeAndStillDestroys) {
    // Each case plants one DestroyImmediate in a hook that runs during the destruction of Parent.
    // In every case arrange returns the parent, so both objects have to go, whoever asks a second
    // time.
    struct Case {
        const char* name;
        // Sets up the action on the tree Parent/Child; returns the object to Destroy at the start.
        std::function<GameObject*(GameObject* parent, GameObject* child, Hooked* parentHook,
                                  Hooked* childHook)>
            arrange;
    } cases[] = {
        {"itself from its OnDestroy",
         [](GameObject* p, GameObject*, Hooked* ph, Hooked*) {
             ph->onDestroy = [p] { DestroyImmediate(p); };
             return p;
         }},
        {"itself from its OnDisable",
         [](GameObject* p, GameObject*, Hooked* ph, Hooked*) {
             // OnDisable comes before OnDestroy, so this asks while the parent's OnDestroy is
             // still to come; it must nevertheless run once.
             ph->onDisable = [p] { DestroyImmediate(p); };
             return p;
         }},
        {"a child itself while its parent goes",
         [](GameObject* p, GameObject* c, Hooked*, Hooked* ch) {
             ch->onDestroy = [c] { DestroyImmediate(c); };
             return p;
         }},
        {"the parent from a child's OnDestroy",
         [](GameObject* p, GameObject*, Hooked*, Hooked* ch) {
             // Reaches upward: the parent is in the middle of destroying this child.
             ch->onDestroy = [p] { DestroyImmediate(p); };
             return p;
         }},
        {"a component of itself from its OnDestroy",
         [](GameObject* p, GameObject*, Hooked* ph, Hooked*) {
             // Targets only the component, not its object, from inside that component's own hook.
             ph->onDestroy = [ph] { DestroyImmediate(ph); };
             return p;
         }},
    };
    for (const Case& c : cases) {
        g_log.clear();
        warnings.clear();
        GameObject* parent = world.Add(GameObject::Create("Parent"));
        Hooked* parentHook = parent->AddComponent<Hooked>("parent");
        GameObject* child = parent->CreateChild("Child");
        Hooked* childHook = child->AddComponent<Hooked>("child");
        // These references turn false once their object is gone, so they can be tested where a
        // plain pointer could not.
        Ref<GameObject> parentRef(parent), childRef(child);

        Destroy(c.arrange(parent, child, parentHook, childHook));
        // Gives the engine a full frame to carry out the destruction before the results are
        // checked.
        world.Step(1 / 60.f);

        EXPECT_FALSE(parentRef) << c.name;
        EXPECT_FALSE(childRef) << c.name;
        EXPECT_EQ(Count("parent.OnDestroy"), 1) << c.name;
        EXPECT_EQ(Count("child.OnDestroy"), 1) << c.name;
        // Also means that the next case starts with an empty world.
        EXPECT_EQ(world.root()->childCount(), 0) << c.name;
        // One refused request gives one warning. This is an ASSERT because the next line reads
        // warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find("being destroyed"), std::string::npos) << warnings[0];
    }
}

TEST_F(HookReentryTest, DestroyImmediateFromOnDestroyWhileTheWorldEndsIsSafe) {
    std::vector<std::string> log;
    {
        // A world of its own, so that its end comes at the closing brace, inside the test, and the
        // log can be checked afterwards.
        World inner;
        GameObject* a = inner.Add(GameObject::Create("A"));
        Hooked* hook = a->AddComponent<Hooked>("a");
        inner.Add(GameObject::Create("B"))->AddComponent<Hooked>("b");
        // The request comes from within the world's destructor, not from a Destroy carried out by
        // Step.
        hook->onDestroy = [a] { DestroyImmediate(a); };
    }
    EXPECT_EQ(Count("a.OnDestroy"), 1);
    EXPECT_EQ(Count("b.OnDestroy"), 1) << "the object after it still gets its hook";
}
