#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

#include <algorithm>
#include <charconv>

namespace engine {

std::unique_ptr<GameObject> GameObject::Create(std::string name, bool ui) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), ui));
}

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)), isUi_(ui) {
    std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first so that nothing below outlives its parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::CreateChild(std::string name) { return CreateChild(std::move(name), isUi_); }

GameObject* GameObject::CreateChild(std::string name, bool ui) { return AddChild(Create(std::move(name), ui)); }

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    assert(child && !child->parent_ && "AddChild takes a detached object");
    GameObject* raw = child.get();
    raw->parent_ = this;
    if (index < 0 || index > childCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    if (world_) {
        raw->EnterWorld(world_);
        if (raw->activeInHierarchy()) raw->Activate();
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return nullptr;
    if (world_ && activeInHierarchy()) Deactivate(true);
    if (world_) LeaveWorld();
    auto& siblings = parent_->children_;
    // Searched from the end: a long list taken apart from its last child then costs nothing per child.
    auto found = std::find_if(siblings.rbegin(), siblings.rend(), [this](auto& c) { return c.get() == this; });
    auto it = std::prev(found.base());
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent || newParent == parent_ || !parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_)
        assert(g != this && "SetParent would make the object its own ancestor");
    glm::mat4 world = transform_->localToWorldMatrix();
    bool wasActive = world_ && activeInHierarchy();
    World* oldWorld = world_;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    if (wasActive && newParent->world_ != oldWorld) {
        Deactivate(true);
        wasActive = false; // it enters the new world as if it had been inactive
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (newParent->world_ != oldWorld) {
        if (oldWorld) LeaveWorld();
        if (newParent->world_) EnterWorld(newParent->world_);
    }
    if (worldPositionStays) {
        glm::mat4 local = glm::inverse(newParent->transform_->localToWorldMatrix()) * world;
        transform_->SetLocalPosition(glm::vec3(local[3]));
        glm::vec3 scale{glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                        glm::length(glm::vec3(local[2]))};
        transform_->SetLocalScale(scale);
        glm::mat3 rot(glm::vec3(local[0]) / scale.x, glm::vec3(local[1]) / scale.y, glm::vec3(local[2]) / scale.z);
        transform_->SetLocalRotation(glm::quat_cast(rot));
    }
    bool nowActive = world_ && activeInHierarchy();
    if (!wasActive && nowActive) Activate();
    else if (wasActive && !nowActive) Deactivate();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return world_ != nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    if (!was && now) Activate();
    else if (was && !now) Deactivate();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) - s.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    auto moved = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(moved));
}

GameObject* GameObject::Find(std::string_view path) const {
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
        for (auto& child : node->children_) {
            if (name != "*" && child->name_ != name) continue;
            if (wanted-- == 0) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string path;
    for (const GameObject* g = this; g && g->parent_; g = g->parent_) path = g->name_ + (path.empty() ? "" : "/") + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (!world_ || !activeInHierarchy() || !raw->IsBehaviour()) return;
    auto* b = static_cast<Behaviour*>(raw);
    Ref<Behaviour> alive(b);
    if (!b->awoken_) {
        b->awoken_ = true;
        b->Awake();
    }
    if (alive && b->enabled_ && !b->running_ && activeInHierarchy()) b->RunEnable();
}

void GameObject::EnterWorld(World* world) {
    world_ = world;
    for (auto& c : children_) c->EnterWorld(world);
}

void GameObject::LeaveWorld() {
    for (auto& c : components_)
        if (c->IsBehaviour()) {
            world_->UnregisterUpdate(static_cast<Behaviour*>(c.get()));
            world_->StopCoroutines(static_cast<Behaviour*>(c.get()));
        }
    world_ = nullptr;
    for (auto& c : children_) c->LeaveWorld();
}

void GameObject::Activate() {
    Ref<GameObject> self(this);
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
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (!self || !activeInHierarchy()) return;
        if (k && k->parent_ == this && k->activeSelf_ && !k->destroying_) k->Activate();
    }
}

void GameObject::Deactivate(bool leaving) {
    Ref<GameObject> self(this);
    // Switched back on by a hook: what has not been disabled yet keeps running, and the hook's Activate
    // has already enabled again what had been.
    auto stop = [&] { return !self || (!leaving && activeInHierarchy()); };
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (stop()) return;
        Component* c = components_[i].get();
        if (c->IsBehaviour() && static_cast<Behaviour*>(c)->running_) static_cast<Behaviour*>(c)->RunDisable();
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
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

void GameObject::RunDestroyHooks() {
    destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsBehaviour() && static_cast<Behaviour*>(c)->awoken_) {
            static_cast<Behaviour*>(c)->awoken_ = false;
            static_cast<Behaviour*>(c)->OnDestroy();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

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
    auto it = std::find_if(components_.begin(), components_.end(), [component](auto& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

void Destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    if (object->world()) object->world()->QueueDestroy(object, object);
    else DestroyImmediate(object);
}

void Destroy(Component* component) {
    if (!component || !component->gameObject()) return;
    GameObject* go = component->gameObject();
    if (go->world()) go->world()->QueueDestroy(component, go);
    else go->RemoveComponent(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (object->InDestruction()) {
        // Freeing it now would pull it from under the walk that is destroying it; it goes at its end.
        Debug::LogWarning("DestroyImmediate of '" + object->name() +
                          "' waits: it is already being destroyed");
        return;
    }
    object->dying_ = true;
    if (object->activeInHierarchy()) object->Deactivate(true);
    object->RunDestroyHooks();
    // A parentless object belongs to whoever holds its unique_ptr; only the hooks run here.
    if (object->parent()) object->Detach().reset();
    else object->dying_ = false;
}

void DestroyImmediate(Component* component) {
    if (component && component->gameObject()) component->gameObject()->RemoveComponent(component);
}

} // namespace engine
