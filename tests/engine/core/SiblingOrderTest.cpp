// Sibling order and destruction under many siblings: moves to the first or last place are applied lazily
// and detached children leave empty slots, so every reader must still see the order a plain list would
// have.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> Names(const GameObject* parent) {
    std::vector<std::string> out;
    for (int i = 0; i < parent->childCount(); ++i)
        out.push_back(parent->GetChild(i)->name());
    return out;
}

// The same operations on a plain list of names.
struct Reference {
    std::vector<std::string> names;
    int IndexOf(const std::string& n) const {
        return static_cast<int>(std::find(names.begin(), names.end(), n) - names.begin());
    }
    void Move(const std::string& n, int index) {
        int from = IndexOf(n);
        index = std::clamp(index, 0, static_cast<int>(names.size()) - 1);
        names.erase(names.begin() + from);
        names.insert(names.begin() + index, n);
    }
};

enum class Op { First, Last, Index, Detach, Add, AddAt, Read };

struct Step {
    Op op;
    int child;    // which child, by its current place
    int argument; // the target index for Index and AddAt
};

class Hook : public Behaviour {
  public:
    std::function<void()> onDestroy;

  protected:
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

} // namespace

TEST(SiblingOrderTest, EveryMixOfMovesDetachesAndAdditionsReadsLikeAPlainList) {
    // Scripted mixes where the lazy paths meet, then a long seeded one.
    std::vector<std::vector<Step>> scripts = {
        {{Op::First, 3, 0}, {Op::First, 5, 0}, {Op::First, 3, 0}, {Op::Read, 0, 0}},
        {{Op::Last, 0, 0}, {Op::First, 0, 0}, {Op::Last, 4, 0}, {Op::Add, 0, 0}, {Op::Read, 0, 0}},
        {{Op::First, 2, 0}, {Op::Detach, 0, 0}, {Op::Last, 1, 0}, {Op::Read, 0, 0}},
        {{Op::Detach, 1, 0}, {Op::Detach, 2, 0}, {Op::First, 3, 0}, {Op::AddAt, 0, 2}, {Op::Read, 0, 0}},
        {{Op::First, 4, 0}, {Op::Index, 0, 3}, {Op::Last, 2, 0}, {Op::Index, 5, 1}, {Op::Read, 0, 0}},
        {{Op::Detach, 7, 0}, {Op::Detach, 6, 0}, {Op::Add, 0, 0}, {Op::Last, 0, 0}, {Op::Read, 0, 0}},
    };
    std::mt19937 random(7);
    std::vector<Step> seeded;
    for (int i = 0; i < 400; ++i) {
        auto op = static_cast<Op>(random() % 7);
        seeded.push_back({op, static_cast<int>(random() % 64), static_cast<int>(random() % 64)});
    }
    scripts.push_back(seeded);

    for (std::size_t s = 0; s < scripts.size(); ++s) {
        SCOPED_TRACE("script " + std::to_string(s));
        World world;
        GameObject* parent = world.Add(GameObject::Create("Parent"));
        Reference ref;
        // Objects by name, so that picking one does not read the parent's list and settle what is pending.
        std::map<std::string, GameObject*> byName;
        int made = 0;
        auto add = [&](int at) {
            std::string name = "c" + std::to_string(made++);
            byName[name] = parent->AddChild(GameObject::Create(name), at);
            if (at < 0 || at >= static_cast<int>(ref.names.size()))
                ref.names.push_back(name);
            else
                ref.names.insert(ref.names.begin() + at, name);
        };
        for (int i = 0; i < 8; ++i)
            add(-1);
        for (const Step& step : scripts[s]) {
            int n = parent->childCount();
            if (n == 0 && step.op != Op::Add && step.op != Op::AddAt) {
                add(-1);
                continue;
            }
            int pick = n ? step.child % n : 0;
            std::string name = n ? ref.names[static_cast<std::size_t>(pick)] : "";
            GameObject* child = n ? byName[name] : nullptr;
            switch (step.op) {
            case Op::First:
                child->SetAsFirstSibling();
                ref.Move(name, 0);
                break;
            case Op::Last:
                child->SetAsLastSibling();
                ref.Move(name, 1 << 30);
                break;
            case Op::Index:
                child->SetSiblingIndex(step.argument % (n + 2));
                ref.Move(name, step.argument % (n + 2));
                break;
            case Op::Detach:
                child->Detach().reset();
                byName.erase(name);
                ref.names.erase(ref.names.begin() + ref.IndexOf(name));
                break;
            case Op::Add:
                add(-1);
                break;
            case Op::AddAt:
                add(step.argument % (n + 1));
                break;
            case Op::Read:
                ASSERT_EQ(Names(parent), ref.names);
                // The same objects, found by their path.
                ASSERT_EQ(parent->Find("*[" + std::to_string(n - 1) + "]"), byName[ref.names.back()]);
                break;
            }
            ASSERT_EQ(parent->childCount(), static_cast<int>(ref.names.size()));
            if (step.op != Op::Detach && n > 0 && random() % 5 == 0) {
                ASSERT_EQ(child->GetSiblingIndex(), ref.IndexOf(name)) << name;
            }
        }
        EXPECT_EQ(Names(parent), ref.names);
        for (int i = 0; i < parent->childCount(); ++i)
            EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
    }
}

TEST(SiblingOrderTest, ReversingAThousandChildrenOneByOneGivesTheReversedListToEveryReader) {
    World world;
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    std::vector<GameObject*> made;
    for (int i = 0; i < 1000; ++i)
        made.push_back(parent->CreateChild("tile"));
    for (GameObject* g : made)
        g->SetAsFirstSibling();
    EXPECT_EQ(parent->Find("tile[0]"), made.back());
    EXPECT_EQ(parent->Find("*[999]"), made.front());
    EXPECT_EQ(made[250]->GetSiblingIndex(), 749);
    EXPECT_EQ(parent->GetComponentsInChildren<Transform>().at(1), made.back()->transform());
}

TEST(SiblingOrderTest, DestroyingManySiblingsLeavesTheRestInOrderEvenWhenHooksLookAndDestroyMore) {
    World world;
    GameObject* parent = world.Add(GameObject::Create("Parent"));
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(parent->CreateChild("c" + std::to_string(i)));
    // A hook of a destroyed child reads its parent in the middle of the sweep and destroys one more child.
    std::vector<int> seenCounts;
    std::vector<std::string> seenFirst;
    auto* hook = made[10]->AddComponent<Hook>();
    hook->onDestroy = [&] {
        seenCounts.push_back(parent->childCount());
        seenFirst.push_back(parent->GetChild(0)->name());
        Destroy(made[39]);
    };
    for (int i = 0; i < 20; i += 2)
        Destroy(made[i]); // every even child of the first half
    // New children arrive behind the ones waiting to go, as a rebuilt list does.
    for (int i = 0; i < 5; ++i)
        parent->CreateChild("new" + std::to_string(i));
    world.Step(1 / 60.f);

    std::vector<std::string> expected;
    for (int i = 1; i < 20; i += 2)
        expected.push_back("c" + std::to_string(i));
    for (int i = 20; i < 39; ++i)
        expected.push_back("c" + std::to_string(i));
    for (int i = 0; i < 5; ++i)
        expected.push_back("new" + std::to_string(i));
    EXPECT_EQ(Names(parent), expected);
    ASSERT_EQ(seenCounts.size(), 1u);
    // c0 to c8 (even) are gone before c10's hook runs; c10 itself is still in the list while its hooks run.
    EXPECT_EQ(seenCounts[0], 45 - 5);
    EXPECT_EQ(seenFirst[0], "c1");
    for (int i = 0; i < parent->childCount(); ++i)
        EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);
}
