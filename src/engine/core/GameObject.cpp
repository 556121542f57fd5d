/*
 * Implements the object tree: ownership of children and components, sibling order, path lookup,
 * and the walks that run lifecycle hooks. Parents own their children, and an object is active only
 * when it lies in a world and no flag up to the root is off. Changes to the tree compare that
 * state before and after, and call Activate or Deactivate when it flipped. Hooks may change the
 * tree in the middle of a walk, so walks hold Ref handles and test the state again after each
 * step. Reordering and removal are recorded cheaply and applied later by Settle.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {
// How many deactivation walks are running; a child switched off inside one still needs its own.
int g_deactivating = 0;
} // namespace

std::unique_ptr<GameObject> GameObject::Create(std::string name, bool ui) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
}

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)), isUi_(ui) {
    // The transform is an ordinary owned component, the first in the list; transform_ is just a
    // shortcut to it.
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first so that nothing below outlives its parent.
    children_.clear();
    // Done here while the object is still whole, because a behaviour's destructor asks its owner
    // for the world.
    components_.clear();
}

GameObject* GameObject::CreateChild(std::string name) {
    return CreateChild(std::move(name), isUi_);
}

GameObject* GameObject::CreateChild(std::string name, bool ui) {
    return AddChild(Create(std::move(name), ui));
}

// Takes ownership and puts the child at index, or at the end when index is negative or past the
// last child. In an active place the child's Awake and OnEnable run before this returns.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    assert(child && !child->parent_ && "AddChild takes a detached object");
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->moveStamp_ = 0;
    if (index < 0 || index >= childCount()) {
        // A pending move to the end must stay behind the newcomer; empty slots before it change nothing.
        if (!moves_.empty()) Settle();
        raw->siblingIndex_ = static_cast<int>(children_.size());
        children_.push_back(std::move(child));
    } else {
        // The index counts children, not slots, so holes and pending moves must be gone before it
        // is used as a position.
        Settle();
        children_.insert(children_.begin() + index, std::move(child));
        Renumber(static_cast<std::size_t>(index));
    }
    if (world_) {
        world_->MarkStructureChanged();
        // The whole subtree gets its world before the first hook runs, so a hook can rely on it
        // anywhere below.
        raw->EnterWorld(world_);
        if (raw->activeInHierarchy()) raw->Activate();
    }
    return raw;
}

// Brings children_ and the stored sibling indices up to date. With A B C D and the moves D to
// front, A to end, C to front, the first pass takes C and D, the second B, the third A: C D B A,
// just as if each move had been made at once.
void GameObject::Settle() const {
    if (!moves_.empty()) {
        std::vector<std::unique_ptr<GameObject>> order;
        order.reserve(children_.size() - static_cast<std::size_t>(holes_));
        // A child's latest move decides: the last moved to the front comes first, the last moved to the end
        // comes last, and the children never moved keep their order in between.
        auto latest = [this](std::size_t i) { return moves_[i]->moveStamp_ == static_cast<int>(i) + 1; };
        // Walked backwards because the latest move to the front must come first. An older record
        // of a child that moved again fails the stamp test and is skipped.
        for (std::size_t i = moves_.size(); i-- > 0;)
            if (latest(i) && !moves_[i]->moveToEnd_)
                order.push_back(std::move(children_[moves_[i]->siblingIndex_]));
        for (auto& slot : children_)
            if (slot && slot->moveStamp_ == 0) order.push_back(std::move(slot));
        for (std::size_t i = 0; i < moves_.size(); ++i)
            if (latest(i) && moves_[i]->moveToEnd_)
                order.push_back(std::move(children_[moves_[i]->siblingIndex_]));
        for (auto& c : order)
            c->moveStamp_ = 0;
        moves_.clear();
        children_ = std::move(order);
        holes_ = 0;
        Renumber();
        return;
    }
    if (holes_) {
        std::erase(children_, nullptr);
        holes_ = 0;
        Renumber();
        return;
    }
    if (indicesStale_) Renumber();
}

void GameObject::Renumber(std::size_t from) const {
    for (std::size_t i = from; i < children_.size(); ++i)
        children_[i]->siblingIndex_ = static_cast<int>(i);
    indicesStale_ = false;
}

// Unlinks this object and returns its ownership; it needs a parent and leaves world_ as it is. The
// slot is left empty instead of erased, so the siblings' indices stay right without renumbering.
std::unique_ptr<GameObject> GameObject::TakeFromParent() {
    GameObject* p = parent_;
    if (p->world_) p->world_->MarkStructureChanged();
    // A pending move names this child; applying the moves first keeps them from outliving it.
    if (!p->moves_.empty() || p->indicesStale_) p->Settle();
    auto slot = static_cast<std::size_t>(siblingIndex_);
    assert(slot < p->children_.size() && p->children_[slot].get() == this && "a child knows its slot");
    std::unique_ptr<GameObject> self = std::move(p->children_[slot]);
    if (slot + 1 == p->children_.size()) {
        p->children_.pop_back();
        // The last slot is never left empty. Taking C from A, hole, C pops C and then the hole,
        // and holes_ drops from 1 to 0.
        while (!p->children_.empty() && !p->children_.back()) {
            p->children_.pop_back();
            --p->holes_;
        }
    } else {
        ++p->holes_;
    }
    parent_ = nullptr;
    return self;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return nullptr;
    if (world_ && activeInHierarchy()) Deactivate(true);
    if (world_) LeaveWorld();
    // Tested again because an OnDisable hook may already have detached the object.
    if (!parent_) return nullptr;
    return TakeFromParent();
}

// Does nothing for a null or unchanged parent, or for an object without a parent, whose owner is
// outside the tree. A move between two active places in one world runs no hooks.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent || newParent == parent_ || !parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_)
        assert(g != this && "SetParent would make the object its own ancestor");
    // Read before the move, while the old parent chain still defines the placement.
    glm::mat4 world = transform_->localToWorldMatrix();
    bool wasActive = world_ && activeInHierarchy();
    World* oldWorld = world_;
    GameObject* oldParent = parent_;
    std::unique_ptr<GameObject> self = TakeFromParent();
    parent_ = oldParent; // out of its list, but still below it while it is switched off
    if (wasActive && newParent->world_ != oldWorld) {
        Deactivate(true);
        wasActive = false; // it enters the new world as if it had been inactive
    }
    parent_ = newParent;
    if (!newParent->moves_.empty()) newParent->Settle();
    siblingIndex_ = static_cast<int>(newParent->children_.size());
    newParent->children_.push_back(std::move(self));
    if (newParent->world_) newParent->world_->MarkStructureChanged();
    if (newParent->world_ != oldWorld) {
        // Must come before EnterWorld, as it unregisters the behaviours from the world still
        // stored in each object.
        if (oldWorld) LeaveWorld();
        if (newParent->world_) EnterWorld(newParent->world_);
    }
    if (worldPositionStays) {
        // Solves parent * local = world. With an unrotated, unscaled parent at x = 10 and the
        // object at x = 12, the local x is 2.
        glm::mat4 local = glm::inverse(newParent->transform_->localToWorldMatrix()) * world;
        transform_->SetLocalPosition(glm::vec3(local[3]));
        // The length of each of the first three columns is the scale on that axis; dividing it out
        // leaves the rotation.
        glm::vec3 scale{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2]))};
        transform_->SetLocalScale(scale);
        glm::mat3 rot(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y,
                      glm::vec3(local[2]) / scale.z);
        transform_->SetLocalRotation(glm::quat_cast(rot));
    }
    bool nowActive = world_ && activeInHierarchy();
    if (!wasActive && nowActive)
        Activate();
    else if (wasActive && !nowActive)
        Deactivate();
}

// An object outside a world counts as inactive, even with its own flag set.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return world_ != nullptr;
}

// Under an inactive parent just the flag changes, and the hooks wait until the parent is switched
// on.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    if (world_) world_->MarkStructureChanged();
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!was && now)
        Activate();
    else if (was && !now)
        Deactivate();
    else if (!active && g_deactivating > 0)
        Deactivate(); // hidden by a hook while its parent's walk runs: that walk would pass it over
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return Kids()[static_cast<std::size_t>(index)].get();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    // Called for its effect: siblingIndex_ is a slot number, and equals the position only once
    // moves and holes are settled.
    parent_->Kids();
    return siblingIndex_;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    GameObject* p = parent_;
    if (p->world_) p->world_->MarkStructureChanged();
    int last = p->childCount() - 1;
    index = std::clamp(index, 0, last);
    // Moves to either end are only recorded, so many in a row cost one rebuild in Settle. The
    // stamp is the record's place counted from 1, as 0 means not moved.
    if (index == 0 || index == last) {
        if (p->indicesStale_) p->Settle();
        // A long run of moves on few children is applied now and then, so the record stays small.
        if (p->moves_.size() > 2 * p->children_.size() + 16) p->Settle();
        p->moves_.push_back(this);
        moveStamp_ = static_cast<int>(p->moves_.size());
        moveToEnd_ = index == last;
        return;
    }
    auto& s = p->children_;
    p->Kids();
    auto from = static_cast<std::size_t>(siblingIndex_);
    auto to = static_cast<std::size_t>(index);
    if (from == to) return;
    auto moved = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    // Once the child is erased, inserting at the wanted index is right in both directions: A to 2
    // in A B C D E gives B C A D E.
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    p->Renumber(std::min(from, to));
}

// Walks down one name per part. "Row[2]" is the third child named Row, "*[1]" the second child of
// any name, and no index means the first. Empty parts are skipped, an empty path gives this
// object, and a bad index or missing child gives null. With live set, children being destroyed are
// not counted.
GameObject* GameObject::FindPath(std::string_view path, bool live) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        int wanted = 0;
        std::string_view name = part;
        if (part.back() == ']') {
            std::size_t open = part.rfind('[');
            if (open != std::string_view::npos) {
                auto digits = part.substr(open + 1, part.size() - open - 2);
                auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
                if (ec != std::errc() || p != digits.data() + digits.size()) return nullptr;
                name = part.substr(0, open);
            }
        }
        const GameObject* next = nullptr;
        for (auto& child : node->Kids()) {
            if (name != "*" && child->name_ != name) continue;
            if (live && child->destroying_) continue;
            if (wanted-- == 0) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

// The root's name is left out, so a root gives an empty path. Siblings of the same name give equal
// paths, as no index is added.
std::string GameObject::Path() const {
    std::string path;
    for (const GameObject* g = this; g && g->parent_; g = g->parent_)
        path = g->name_ + (path.empty() ? "" : "/") + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->MarkStructureChanged();
    if (!world_ || !activeInHierarchy() || !raw->IsBehaviour()) return;
    auto* b = static_cast<Behaviour*>(raw);
    // Awake may remove the component, so it is used afterwards only if this handle still holds.
    Ref<Behaviour> alive(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    // Awake may also have switched it off, or off and on again, which has already run RunEnable.
    if (alive && b->enabled_ && !b->running_ && activeInHierarchy()) b->RunEnable();
}

void GameObject::EnterWorld(World* world) {
    world_ = world;
    for (auto& c : Kids())
        c->EnterWorld(world);
}

// Runs no OnDisable: callers deactivate an active object first.
void GameObject::LeaveWorld() {
    for (auto& c : components_)
        if (c->IsBehaviour()) {
            world_->UnregisterUpdate(static_cast<Behaviour*>(c.get()));
            world_->StopCoroutines(static_cast<Behaviour*>(c.get()));
        }
    world_ = nullptr;
    for (auto& c : Kids())
        c->LeaveWorld();
}

// Goes through the components before the children, and each behaviour gets Awake and OnEnable
// before the next one's Awake. A disabled behaviour is still awoken but not enabled.
void GameObject::Activate() {
    Ref<GameObject> self(this);
    // Counted by index, since a hook may add components and move the vector's storage; the
    // newcomers are then visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!self || !activeInHierarchy()) return;
        Component* c = components_[i].get();
        if (!c->IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (self && activeInHierarchy() && b->enabled_ && !b->running_) b->RunEnable();
    }
    // A snapshot, so a hook that adds or moves children does not disturb the walk.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : Kids())
        kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (!self || !activeInHierarchy()) return;
        // Earlier hooks may have freed, moved or hidden a child since the snapshot.
        if (k && k->parent_ == this && k->activeSelf_ && !k->destroying_) k->Activate();
    }
}

// Disables what is running, components before children. With leaving set the walk does not stop
// for an object that still counts as active, which is the normal case on detaching or destroying,
// where the object's own flag stays on.
void GameObject::Deactivate(bool leaving) {
    Ref<GameObject> self(this);
    ++g_deactivating;
    // Lowers the counter on every way out, including the early returns.
    struct Done {
        ~Done() { --g_deactivating; }
    } done;
    // Switched back on by a hook: what has not been disabled yet keeps running, and the hook's Activate
    // has already enabled again what had been.
    auto stop = [&] { return !self || (!leaving && activeInHierarchy()); };
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (stop()) return;
        Component* c = components_[i].get();
        if (c->IsBehaviour() && static_cast<Behaviour*>(c)->running_)
            static_cast<Behaviour*>(c)->RunDisable();
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : Kids())
        kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (stop()) return;
        if (k && k->parent_ == this && k->activeSelf_) k->Deactivate(leaving);
    }
}

bool GameObject::InDestruction() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->dying_) return true;
    return false;
}

// Marks the subtree as being destroyed and calls OnDestroy, parents first, on behaviours that were
// awoken. Clearing awoken_ before the call keeps it to one. Nothing is freed here.
void GameObject::RunDestroyHooks() {
    destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsBehaviour() && static_cast<Behaviour*>(c)->awoken_) {
            static_cast<Behaviour*>(c)->awoken_ = false;
            static_cast<Behaviour*>(c)->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < Kids().size(); ++i)
        Kids()[i]->RunDestroyHooks();
}

// Runs OnDisable and OnDestroy as needed, then frees the component, so the caller's pointer is
// dead afterwards. The transform cannot be removed.
void GameObject::RemoveComponent(Component* component) {
    if (component == transform_) return;
    if (InDestruction()) {
        // Its hooks are running under the walk that destroys the object; it goes with the object.
        Debug::LogWarning("Removing a component of '" + name_ + "' waits: the object is being destroyed");
        return;
    }
    if (component->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(component);
        if (b->running_) b->RunDisable();
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
    }
    // Looked up only after the hooks, which may have changed the list.
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
    if (world_) world_->MarkStructureChanged();
}

// Inside a world the object is queued; outside one it is destroyed at once.
void Destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    if (object->world())
        object->world()->QueueDestroy(object, object);
    else
        DestroyImmediate(object);
}

void Destroy(Component* component) {
    if (!component || !component->gameObject()) return;
    GameObject* go = component->gameObject();
    if (go->world())
        go->world()->QueueDestroy(component, go);
    else
        go->RemoveComponent(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (object->InDestruction()) {
        // Freeing it now would pull it from under the walk that is destroying it; it goes at its end.
        Debug::LogWarning("DestroyImmediate of '" + object->name() +
                          "' waits: it is already being destroyed");
        return;
    }
    // Set before any hook runs, so a nested call for this object or one below it ends in the
    // warning above.
    object->dying_ = true;
    // OnDisable runs through the whole tree before the first OnDestroy.
    if (object->activeInHierarchy()) object->Deactivate(true);
    object->RunDestroyHooks();
    // A parentless object belongs to whoever holds its unique_ptr; only the hooks run here.
    if (object->parent())
        object->Detach().reset();
    else
        object->dying_ = false;
}

void DestroyImmediate(Component* component) {
    if (component && component->gameObject()) component->gameObject()->RemoveComponent(component);
}

} // namespace engine
