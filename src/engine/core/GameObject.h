#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class GameObject;
void DestroyImmediate(GameObject* object);

// A node of the object tree: a name, an active flag, ordered children and components.
// A new object is detached (no lifecycle runs); attaching it under an object of a world runs Awake and
// OnEnable down the new subtree when it is active in the hierarchy.
class GameObject : public Object {
  public:
    static std::unique_ptr<GameObject> Create(std::string name, bool ui = false);
    ~GameObject() override;

    // Creates a child at the end; a UI parent makes a UI child.
    GameObject* CreateChild(std::string name);
    GameObject* CreateChild(std::string name, bool ui);
    GameObject* AddChild(std::unique_ptr<GameObject> child, int index = -1);
    std::unique_ptr<GameObject> Detach();
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return isUi_ ? static_cast<RectTransform*>(transform_) : nullptr; }
    GameObject* parent() const { return parent_; }
    World* world() const { return world_; }
    int childCount() const { return static_cast<int>(children_.size()) - holes_; }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Moves to the first or the last place are recorded and applied together when the children are next
    // read, so reordering a long list one child at a time costs one pass, not one pass per child.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Names joined by '/'; "name[N]" picks the N-th child of that name, "*[N]" the N-th child.
    GameObject* Find(std::string_view path) const { return FindPath(path, false); }
    // As Find, passing over objects queued for destruction: only what the player still sees counts.
    GameObject* FindLive(std::string_view path) const { return FindPath(path, true); }
    std::string Path() const; // from the world's root

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && world_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : Kids()) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Hierarchy order (depth first, parent before children).
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Runs the component's OnDisable/OnDestroy and removes it now; Destroy(component) defers this.
    void RemoveComponent(Component* component);

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend void DestroyImmediate(GameObject* object);
    GameObject(std::string name, bool ui);
    void AttachComponent(std::unique_ptr<Component> component);
    void EnterWorld(World* world);
    void LeaveWorld();
    void Activate(); // runs Awake/OnEnable down the subtree
    // Runs OnDisable down the subtree. When the subtree only turns inactive (not leaving: destroyed,
    // detached or moved to another world), a hook that switches it back on ends the walk.
    void Deactivate(bool leaving = false);
    // True while DestroyImmediate runs on it or on one of its parents, which will free it at the end.
    bool InDestruction() const;
    GameObject* FindPath(std::string_view path, bool live) const;
    void RunDestroyHooks();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : Kids())
            child->CollectInChildren<T>(out, includeInactive);
    }
    // The children as every reader sees them: pending moves applied, empty slots dropped, indices fresh.
    const std::vector<std::unique_ptr<GameObject>>& Kids() const {
        if (holes_ || !moves_.empty() || indicesStale_) Settle();
        return children_;
    }
    void Settle() const;
    void Renumber(std::size_t from = 0) const;
    // Takes the object out of its parent's list: its slot empties (or the list shortens at the end), so
    // detaching many children in a row costs nothing per child until the list is read again.
    std::unique_ptr<GameObject> TakeFromParent();

    std::string name_;
    bool activeSelf_ = true;
    bool isUi_ = false;
    bool destroying_ = false;
    bool dying_ = false; // DestroyImmediate is running on this object
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // May hold empty slots and pending moves until Kids() settles it; siblingIndex_ is a child's slot.
    mutable std::vector<std::unique_ptr<GameObject>> children_;
    mutable std::vector<GameObject*> moves_; // first/last moves not applied yet, oldest first
    mutable int holes_ = 0;
    mutable bool indicesStale_ = false;
    mutable int siblingIndex_ = 0;
    mutable int moveStamp_ = 0; // 1 + the place in the parent's moves_ of this child's latest move
    mutable bool moveToEnd_ = false;
};

template <class T> T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// Destruction happens at the end of the frame; handles read null afterwards.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

} // namespace engine
