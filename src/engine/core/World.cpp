/*
 * Runs a scene's frame: Step advances the clocks, then runs each phase's systems around the
 * behaviours' Start, Update and LateUpdate, two coroutine passes and the queued destruction. Code
 * called from these loops may add or remove behaviours and routines, so a removed entry is blanked
 * first and swept out later. Nested coroutines form a chain linked through their promises, and
 * only the innermost is resumed. All worlds share the clocks, and a new world restarts them.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Every world alive, oldest first; the newest is the current one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// Doubles, because a float sum would lose short steps: near 131072 seconds floats lie 1/64 s
// apart, so adding 0.001 would change nothing.
double g_time = 0;
double g_unscaledTime = 0;

Coroutine::Handle Innermost(Coroutine::Handle h) {
    while (h && h.promise().child)
        h = h.promise().child;
    return h;
}
// Frees from the innermost routine outwards, reading each parent first because destroying a frame
// frees its promise too.
void DestroyChain(Coroutine::Handle top) {
    Coroutine::Handle leaf = Innermost(top);
    while (leaf) {
        Coroutine::Handle parent = leaf.promise().parent;
        leaf.destroy();
        leaf = parent;
    }
}
// Resumes the innermost routine and lets finished children hand control back to their callers.
void ResumeChain(Coroutine::Handle top) {
    Coroutine::Handle leaf = Innermost(top);
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    // A finished child's caller goes on in the same call, so returning costs no extra frame. The
    // child link is cleared before the child is freed, or Innermost would follow it into a dead
    // frame.
    while (leaf.done() && leaf.promise().parent) {
        Coroutine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        leaf.destroy();
        leaf = parent;
        leaf.resume();
    }
}
} // namespace

namespace detail {
long CurrentFrame() {
    return Time::frameCount;
}
double CurrentTime() {
    return g_time;
}
double CurrentUnscaledTime() {
    return g_unscaledTime;
}
} // namespace detail

World::World() : root_(GameObject::Create("<root>")) {
    root_->world_ = this;
    LiveWorlds().push_back(this);
    Time::Reset();
    g_time = g_unscaledTime = 0;
}

// The destroy hooks run first, while the objects, the routines and the world's place in the live
// list still exist.
World::~World() {
    root_->dying_ = true;
    if (root_->activeInHierarchy()) root_->Deactivate(true);
    root_->RunDestroyHooks();
    for (auto& r : routines_)
        if (r.handle) DestroyChain(r.handle);
    routines_.clear();
    updates_.clear();
    root_.reset();
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

int World::AddSystem(FramePhase phase, std::function<void()> fn) {
    int id = nextSystem_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

// Calls copies, so a system may add or remove systems while it runs: an added one waits for the
// phase's next run, a removed one may still be called in this one.
void World::RunPhase(FramePhase phase) {
    std::vector<std::function<void()>> fns;
    for (auto& s : systems_)
        if (s.phase == phase) fns.push_back(s.fn);
    for (auto& fn : fns)
        fn();
}

void World::RunLayout() {
    RunPhase(FramePhase::Layout);
}

void World::Step(float dt) {
    inFrame_ = true;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    g_time += Time::deltaTime;
    g_unscaledTime += dt;
    Time::time = static_cast<float>(g_time);
    Time::unscaledTime = static_cast<float>(g_unscaledTime);
    ++Time::frameCount;

    RunPhase(FramePhase::Input);

    // The count is fixed here, so a behaviour registered during this loop gets its Start and
    // Update next frame.
    std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updates_[i];
        if (!b || !b->running_) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            // Start may have switched the behaviour off or destroyed it; the slot is tested first
            // so that b is not read once blanked.
            if (!updates_[i] || !b->running_) continue;
        }
        b->Update();
    }
    RunPhase(FramePhase::Update);
    ResumeCoroutines(false);
    RunPhase(FramePhase::Coroutines);
    RunPhase(FramePhase::Tweens);
    n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updates_[i];
        if (b && b->running_ && b->started_) b->LateUpdate();
    }
    RunPhase(FramePhase::LateUpdate);
    ResumeCoroutines(true);
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroyQueue();
    RunPhase(FramePhase::Destroy);
    CompactUpdates();
    inFrame_ = false;
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
}

void World::RegisterUpdate(Behaviour* b) {
    if (b->updateSlot_ >= 0) return;
    b->updateSlot_ = static_cast<long>(updates_.size());
    updates_.push_back(b);
}

// Blanks the slot instead of erasing it, because Step may be walking the vector by index. The
// bounds test covers a list already cleared by the destructor.
void World::UnregisterUpdate(Behaviour* b) {
    if (b->updateSlot_ < 0) return;
    if (b->updateSlot_ < static_cast<long>(updates_.size()) && updates_[b->updateSlot_] == b)
        updates_[b->updateSlot_] = nullptr;
    b->updateSlot_ = -1;
    updatesDirty_ = true;
}

// Closes the gaps and renumbers: from [A, null, B], B moves from slot 2 to slot 1.
void World::CompactUpdates() {
    if (!updatesDirty_) return;
    updatesDirty_ = false;
    std::erase(updates_, nullptr);
    for (std::size_t i = 0; i < updates_.size(); ++i)
        updates_[i]->updateSlot_ = static_cast<long>(i);
}

CoroutineHandle World::StartCoroutine(Behaviour* owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    long id = nextRoutine_++;
    routines_.push_back({id, owner, Ref<Behaviour>(owner), h});
    // Like a call: the routine runs until its first wait before StartCoroutine returns.
    running_.push_back(id);
    ResumeChain(h);
    running_.pop_back();
    // Looked up by id, since the routine may have started others and moved the vector's contents.
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Routine& r) { return r.id == id; });
    if (it != routines_.end() && (it->stopRequested || h.done())) {
        DestroyChain(it->handle);
        it->handle = {};
    }
    if (!resuming_) std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
    return {id};
}

bool World::IsRunning(long id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

// A routine cannot be freed under its own running code, so it is flagged and the code that resumed
// it frees it afterwards. Others are freed at once, leaving a null handle for a later sweep.
void World::StopRoutine(Routine& r) {
    if (!r.handle) return;
    if (IsRunning(r.id)) {
        r.stopRequested = true; // destroyed when it next suspends
        return;
    }
    DestroyChain(r.handle);
    r.handle = {};
}

void World::StopCoroutine(long id) {
    for (auto& r : routines_)
        if (r.id == id) StopRoutine(r);
    if (!resuming_ && running_.empty()) std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

void World::StopCoroutines(Behaviour* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) StopRoutine(r);
    if (!resuming_ && running_.empty()) std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

std::size_t World::RunningCoroutines() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const Routine& r) { return r.handle != nullptr; });
}

// Runs twice a frame: the pass after Update takes every wait but EndOfFrame, the later one
// EndOfFrame alone. Routines started during a pass lie beyond n and are not resumed by it.
void World::ResumeCoroutines(bool endOfFrame) {
    resuming_ = true;
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = routines_[i];
        if (!r.handle) continue;
        if (!r.ownerRef) {
            StopRoutine(r);
            continue;
        }
        auto& p = Innermost(r.handle).promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::EndOfFrame:
            ready = endOfFrame;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            // A wait stamped with frame 10 is ready once the counter reaches 11, so it cannot end
            // in the frame it is stamped with.
            ready = !endOfFrame && p.frame < Time::frameCount;
            break;
        case WaitKind::Seconds:
            ready = !endOfFrame && p.frame < Time::frameCount && g_time >= p.resumeAt;
            break;
        case WaitKind::SecondsRealtime:
            ready = !endOfFrame && p.frame < Time::frameCount && g_unscaledTime >= p.resumeAt;
            break;
        case WaitKind::Until:
            // No frame test here: a condition that already holds ends the wait even within the
            // same frame. Without a condition the routine waits until stopped.
            ready = !endOfFrame && p.until && p.until();
            break;
        }
        if (!ready) continue;
        // Copied because r may dangle once the resumed code starts a routine and the vector grows.
        long id = r.id;
        Coroutine::Handle top = r.handle;
        running_.push_back(id);
        ResumeChain(top);
        running_.pop_back();
        // The vector may have grown while the routine ran; find it again.
        Routine& again = routines_[i];
        if (again.id == id && (top.done() || again.stopRequested)) {
            DestroyChain(again.handle);
            again.handle = {};
        }
    }
    resuming_ = false;
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

// An object that is its own holder is a GameObject; otherwise it must be a Component, because
// FlushDestroyQueue casts by this flag.
void World::QueueDestroy(Object* object, GameObject* holder) {
    bool isGo = object == holder;
    if (isGo) holder->destroying_ = true;
    destroyQueue_.push_back({Ref<Object>(object), isGo});
}

void World::FlushDestroyQueue() {
    // OnDestroy may queue more destruction; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& pending : queue) {
            Object* target = pending.target.Get();
            // Already gone, for example queued twice or destroyed by an earlier entry.
            if (!target) continue;
            if (pending.isGameObject) {
                auto* go = static_cast<GameObject*>(target);
                go->destroying_ = false; // lets DestroyImmediate run its hooks
                DestroyImmediate(go);
            } else {
                auto* c = static_cast<Component*>(target);
                if (c->gameObject()) c->gameObject()->RemoveComponent(c);
            }
        }
    }
}

} // namespace engine
