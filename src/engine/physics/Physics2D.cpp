#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITrigger2DHandler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Key = std::pair<const Collider2D*, const Collider2D*>;

Key MakeKey(const Collider2D* a, const Collider2D* b) {
    return a < b ? Key{a, b} : Key{b, a};
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Strict, so cells that only touch edges with the marker are not inside it.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// An object queued for destruction (or under one) already counts as gone.
bool Doomed(const GameObject* go) {
    for (; go; go = go->parent())
        if (go->isDestroying()) return true;
    return false;
}

// Tells every trigger handler on self's object about other, as long as both are still there.
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    std::vector<std::pair<Ref<Component>, ITrigger2DHandler*>> handlers;
    for (ITrigger2DHandler* h : go->GetComponents<ITrigger2DHandler>())
        if (auto* c = dynamic_cast<Component*>(h)) handlers.emplace_back(c, h);
    for (auto& [alive, handler] : handlers) {
        // A handler before this one may have destroyed or hidden either side.
        if (!alive || !self || !other || !go->activeInHierarchy()) return;
        if (enter)
            handler->OnTriggerEnter2D(other.Get());
        else
            handler->OnTriggerExit2D(other.Get());
    }
}

// The 2D trigger step of one world, kept on the world's root so it lives and dies with the world.
class Physics2DStep : public Component {
  public:
    explicit Physics2DStep(World& world) : world_(world) {
        system_ = world.AddSystem(FramePhase::LateUpdate, [this] { Run(); });
    }
    ~Physics2DStep() override { world_.RemoveSystem(system_); }

    int overlapCount() const { return static_cast<int>(pairs_.size()); }

  private:
    struct Pair {
        Key key;
        Ref<Collider2D> a, b;
    };
    struct Body {
        Collider2D* collider;
        Rect bounds;
    };

    void Run() {
        std::vector<Body> bodies;
        for (Collider2D* c : Collider2D::All()) {
            GameObject* go = c->gameObject();
            if (!go || go->world() != &world_ || !c->isActiveAndEnabled() || Doomed(go)) continue;
            Rect r;
            if (c->WorldBounds(r)) bodies.push_back({c, r});
        }

        std::vector<Pair> now;
        for (const Body& t : bodies) {
            if (!t.collider->isTrigger) continue;
            for (const Body& o : bodies) {
                if (o.collider == t.collider || o.collider->gameObject() == t.collider->gameObject())
                    continue;
                if (o.collider->isTrigger && o.collider < t.collider) continue; // trigger pairs once
                if (Overlaps(t.bounds, o.bounds))
                    now.push_back({MakeKey(t.collider, o.collider), t.collider, o.collider});
            }
        }
        std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

        std::vector<Key> kept; // last frame's pairs whose two sides still exist
        std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> exits, enters;
        for (Pair& p : pairs_) {
            bool alive = p.a && p.b;
            bool still =
                alive && std::binary_search(now.begin(), now.end(), p,
                                            [](const Pair& x, const Pair& y) { return x.key < y.key; });
            if (still)
                kept.push_back(p.key);
            else
                exits.emplace_back(p.a, p.b);
        }
        std::sort(kept.begin(), kept.end());
        for (Pair& p : now)
            if (!std::binary_search(kept.begin(), kept.end(), p.key)) enters.emplace_back(p.a, p.b);

        // The overlap set is settled before any handler runs, so handlers may change the scene freely.
        pairs_ = std::move(now);
        for (auto& [a, b] : exits) {
            Notify(a, b, false);
            Notify(b, a, false);
        }
        for (auto& [a, b] : enters) {
            Notify(a, b, true);
            Notify(b, a, true);
        }
    }

    World& world_;
    int system_ = 0;
    std::vector<Pair> pairs_;
};

} // namespace

void Physics2D::Install(World& world) {
    if (world.root()->GetComponent<Physics2DStep>()) return;
    world.root()->AddComponent<Physics2DStep>(world);
}

bool Physics2D::IsInstalled(const World& world) {
    return world.root()->GetComponent<Physics2DStep>() != nullptr;
}

int Physics2D::OverlapCount(const World& world) {
    auto* step = world.root()->GetComponent<Physics2DStep>();
    return step ? step->overlapCount() : 0;
}

} // namespace engine
