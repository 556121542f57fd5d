#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

// The steps of a frame, in order. Systems (event system, tweens, layout, renderer) hook into theirs.
enum class FramePhase { Input, Update, Coroutines, Tweens, LateUpdate, EndOfFrame, Destroy, Layout, Render };

// The running scene: owns the root object, runs the frame and keeps the per-frame lists.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    GameObject* root() const { return root_.get(); }
    GameObject* Add(std::unique_ptr<GameObject> object) { return root_->AddChild(std::move(object)); }
    GameObject* Find(std::string_view path) const { return root_->Find(path); }

    // Advances the frame by dt seconds of real time (scaled by Time::timeScale for game time).
    void Step(float dt);
    // Runs only the layout hooks, for code that needs positions before the next frame.
    void RunLayout();

    int AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(int id);

    CoroutineHandle StartCoroutine(Behaviour* owner, Coroutine routine);
    void StopCoroutine(long id);
    void StopCoroutines(Behaviour* owner);
    std::size_t RunningCoroutines() const;

    void QueueDestroy(Object* object, GameObject* holder);
    void FlushDestroyQueue();
    bool inFrame() const { return inFrame_; }

    // Counts changes to the tree's shape: an object added, removed, moved, reordered, switched on or off, or
    // a component added or removed. Lists cached from the tree (layout, drawing) are rebuilt when it moves.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void MarkStructureChanged() { ++structureVersion_; }
    // The components of type T on the objects switched on, in hierarchy order, found once and kept until the
    // tree changes (whether each is enabled is for the caller to check). Valid until the tree changes.
    template <class T> const std::vector<T*>& ActiveComponents() const {
        auto& slot = caches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<CacheOf<T>>();
        auto& cache = static_cast<CacheOf<T>&>(*slot);
        if (cache.version != structureVersion_) {
            cache.items = root_->GetComponentsInChildren<T>();
            cache.version = structureVersion_;
        }
        return cache.items;
    }

  private:
    friend class Behaviour;
    friend class GameObject;
    void RegisterUpdate(Behaviour* b);
    void UnregisterUpdate(Behaviour* b);
    void RunPhase(FramePhase phase);
    void ResumeCoroutines(bool endOfFrame);
    void CompactUpdates();

    struct System {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct Routine {
        long id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        Coroutine::Handle handle;
        bool stopRequested = false;
    };
    struct PendingDestroy {
        Ref<Object> target;
        bool isGameObject;
    };

    bool IsRunning(long id) const;
    void StopRoutine(Routine& r);

    std::unique_ptr<GameObject> root_;
    std::vector<Behaviour*> updates_;
    bool updatesDirty_ = false;
    std::vector<System> systems_;
    int nextSystem_ = 1;
    std::vector<Routine> routines_;
    long nextRoutine_ = 1;
    std::vector<long> running_; // routines whose code is on the stack right now
    bool resuming_ = false;
    std::vector<PendingDestroy> destroyQueue_;
    bool inFrame_ = false;
    std::uint64_t structureVersion_ = 1;
    struct Cache {
        virtual ~Cache() = default;
        std::uint64_t version = 0;
    };
    template <class T> struct CacheOf : Cache { std::vector<T*> items; };
    mutable std::unordered_map<std::type_index, std::unique_ptr<Cache>> caches_;
};

} // namespace engine
