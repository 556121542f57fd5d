/*
 * Drives small object trees through a World and checks which hooks run, in what order and in which
 * frame. Recorder components append lines such as "root.Awake" to one shared log, and the tests
 * empty it between phases so that each expectation covers a single step. Trees are built either
 * detached and then handed over, or directly under an object the world already holds; the two ways
 * trigger the first hooks at different moments. The later tests leave the log aside and check
 * reparenting, path lookup and rectangle layout by value.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Shared by all recorders, because only a single sequence can show the order of hooks across
// different objects.
std::vector<std::string> g_log;

class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    std::function<void()> onEnable;
    // Called after the Update line is logged, so a test can create or destroy objects in the
    // middle of a frame. Left empty, it does nothing.
    std::function<void()> onUpdate;

  protected:
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override {
        g_log.push_back(tag + ".OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// The returned pointer is borrowed: the component goes away with its object, so don't use it after
// that object has been destroyed.
Recorder* AddRecorder(GameObject* go, std::string tag) {
    return go->AddComponent<Recorder>(std::move(tag));
}

// The world is a member, so each test gets a new one. It ends after the test body, and clearing
// the log in SetUp keeps lines from an earlier test out of the next one.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
    World world;
};
} // namespace

TEST_F(LifecycleTest, AttachingARunsAwakeAndEnableParentFirstAndSkipsInactiveBranches) {
    auto root = GameObject::Create("Root");
    AddRecorder(root.get(), "root");
    GameObject* a = root->CreateChild("A");
    AddRecorder(a, "a");
    GameObject* hidden = root->CreateChild("Hidden");
    AddRecorder(hidden, "hidden");
    // Switched off while the tree is still detached, so not even OnDisable is logged here.
    hidden->SetActive(false);
    AddRecorder(a->CreateChild("A1"), "a1");
    EXPECT_TRUE(g_log.empty()) << "a detached tree runs no hooks";

    // Awake and OnEnable run as a pair on one object before the walk goes down to its children.
    // Two separate passes would give root.Awake, a.Awake, a1.Awake first and fail here.
    world.Add(std::move(root));
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                               "a1.Awake", "a1.OnEnable"}));
    g_log.clear();
    // Start comes right before the same object's first Update, not in a pass of its own.
    // LateUpdate is a second walk, begun after the last Update of the tree.
    world.Step(1 / 60.f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"root.Start", "root.Update", "a.Start", "a.Update", "a1.Start",
                                        "a1.Update", "root.LateUpdate", "a.LateUpdate", "a1.LateUpdate"}));
    g_log.clear();
    // Awake was held back while the branch was inactive, so the first activation runs both hooks
    // at once, without waiting for a step.
    hidden->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingRunsOnDisableDownTheSubtreeAndStopsUpdates) {
    GameObject* root = world.Add(GameObject::Create("Root"));
    AddRecorder(root, "root");
    AddRecorder(root->CreateChild("Child"), "child");
    // This step uses up Start, so the later expectations hold only enable and disable lines.
    world.Step(0.01f);
    g_log.clear();
    root->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    g_log.clear();
    world.Step(0.01f);
    EXPECT_TRUE(g_log.empty());
    root->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadNull) {
    GameObject* root = world.Add(GameObject::Create("Root"));
    GameObject* child = root->CreateChild("Child");
    Recorder* rec = AddRecorder(child, "child");
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(rec);
    // The lambda captures locals by reference. That works because it runs only inside the Step
    // call below, while they are still in scope.
    rec->onUpdate = [&] {
        // Only queues the object: the handle and the child count stay as they were until the frame
        // ends.
        Destroy(child);
        EXPECT_TRUE(childRef) << "still there during the frame";
        EXPECT_EQ(root->childCount(), 1);
    };
    world.Step(0.01f);
    // From here the raw pointers child and rec dangle. The Ref handles can still be asked, and
    // they read as null.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(root->childCount(), 0);
    // Read from the back of the log: OnDisable comes first and OnDestroy is the last hook the
    // component gets.
    EXPECT_EQ(g_log.back(), "child.OnDestroy");
    EXPECT_EQ(g_log[g_log.size() - 2], "child.OnDisable");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject* root = world.Add(GameObject::Create("Root"));
    Recorder* spawner = AddRecorder(root, "spawner");
    spawner->onUpdate = [&] {
        // The count check limits this to one child, since the callback runs again in the second
        // step.
        if (root->childCount() == 0) AddRecorder(root->CreateChild("Spawned"), "spawned");
    };
    world.Step(0.01f);
    // The new component is enabled at once, within the frame that made it, but its first Update
    // waits for the next step.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "spawned.Update"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "spawned.OnEnable"), 1);
    world.Step(0.01f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "spawned.Update"), 1);
}

TEST_F(LifecycleTest, ReparentingKeepsStateAndWorldPosition) {
    GameObject* a = world.Add(GameObject::Create("A"));
    GameObject* b = world.Add(GameObject::Create("B"));
    a->transform()->SetLocalPosition({10, 0, 0});
    b->transform()->SetLocalPosition({-5, 2, 0});
    GameObject* c = a->CreateChild("C");
    c->transform()->SetLocalPosition({1, 1, 0});
    AddRecorder(c, "c");
    g_log.clear();
    // C stands at (10,0,0) + (1,1,0) = (11,1,0) in the world. To stay there under B at (-5,2,0),
    // its local position has to become (16,-1,0).
    c->SetParent(b);
    EXPECT_TRUE(g_log.empty()) << "moving between active parents is not a disable";
    EXPECT_EQ(c->transform()->position(), glm::vec3(11, 1, 0));
    EXPECT_EQ(b->childCount(), 1);
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(LifecycleTest, FindByPathWithIndexes) {
    GameObject* canvas = world.Add(GameObject::Create("Canvas", true));
    GameObject* panel = canvas->CreateChild("Panel");
    panel->CreateChild("item");
    GameObject* second = panel->CreateChild("item");
    panel->CreateChild("other");
    // An index counts from zero among the siblings that match the name, while * matches any name.
    // An index past the end, one that is not a number and an unknown name all give null.
    struct Case {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"Canvas/Panel/item[1]", second},  {"Canvas/Panel/*[1]", second}, {"Canvas/Panel/item[2]", nullptr},
        {"Canvas/Panel/item[x]", nullptr}, {"Canvas/Nope", nullptr},      {"Canvas/Panel", panel},
    };
    for (auto& c : cases)
        EXPECT_EQ(world.Find(c.path), c.expected) << c.path;
    // Path leaves out the index, so two siblings with the same name report the same path.
    EXPECT_EQ(second->Path(), "Canvas/Panel/item");
}

TEST_F(LifecycleTest, FindLivePassesOverObjectsQueuedForDestructionAndFindDoesNot) {
    GameObject* canvas = world.Add(GameObject::Create("Canvas", true));
    GameObject* panel = canvas->CreateChild("Panel");
    GameObject* doomed = panel->CreateChild("item");
    GameObject* kept = panel->CreateChild("item");
    GameObject* doomedOther = panel->CreateChild("other");
    GameObject* last = panel->CreateChild("other");
    Destroy(doomed);
    Destroy(doomedOther);
    // FindLive counts its indexes over the survivors only. The children are doomed, kept,
    // doomedOther, last, so *[1] is kept for Find, but last for FindLive, which sees just kept and
    // last.
    struct Case {
        const char* path;
        GameObject* found;
        GameObject* live;
    } cases[] = {
        {"Panel/item[0]", doomed, kept}, {"Panel/item[1]", kept, nullptr},   {"Panel/*[0]", doomed, kept},
        {"Panel/*[1]", kept, last},      {"Panel/other", doomedOther, last},
    };
    for (auto& c : cases) {
        EXPECT_EQ(canvas->Find(c.path), c.found) << c.path;
        EXPECT_EQ(canvas->FindLive(c.path), c.live) << c.path;
    }
    world.Step(0.01f);
    EXPECT_EQ(canvas->Find("Panel/*[0]"), kept) << "once the frame ends the two agree";
}

TEST(RectTransformTest, AnchorsPlaceTheRectInsideTheParent) {
    World world;
    GameObject* canvas = world.Add(GameObject::Create("Canvas", true));
    auto* root = canvas->rectTransform();
    root->sizeDelta = {1080, 1920};
    // Half the size, which puts the corner of the canvas at the origin, so the rectangles below
    // read as offsets from that corner.
    root->anchoredPosition = {540, 960};
    GameObject* panel = canvas->CreateChild("Panel");
    // The insets leave 1080 - 40 - 40 = 1000 across and 1920 - 100 - 0 = 1820 up, starting at
    // (40,100).
    panel->rectTransform()->Stretch(40, 100, 40, 0);
    GameObject* button = panel->CreateChild("Button");
    // Hangs on the panel's right edge at x = 1040: ten units in and 200 wide gives x = 830, and
    // ten above the panel's lower edge gives y = 110.
    button->rectTransform()->Place({1, 0}, {200, 80}, {-10, 10});
    Rect p = panel->rectTransform()->WorldRect();
    EXPECT_EQ(p, (Rect{40, 100, 1000, 1820}));
    Rect b = button->rectTransform()->WorldRect();
    EXPECT_EQ(b, (Rect{1040 - 10 - 200, 100 + 10, 200, 80}));
    // Moving through world position round-trips through anchoredPosition.
    button->transform()->SetPosition({500, 500, 0});
    EXPECT_EQ(button->transform()->position(), glm::vec3(500, 500, 0));
}
