/*
 * Queued pointer events are replayed in order against the canvases: a position is ray cast into a
 * hit list, the top-most hit is walked up through its parents to the nearest live handler, and
 * that handler is called. A press records its targets in press_ and drag_, moves and the release
 * act on them, and the release or a cancel clears them, so a gesture has to arrive as down, moves,
 * up. Targets are held as Ref and fetched again after callbacks, because a handler may destroy
 * them. Tap and Drag flush the queue first and then use the same Handle functions as real input.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Set by OnEnable and cleared in OnDisable only by the instance it still points to.
Ref<EventSystem> g_current;
// How far a notch of the wheel moves the view of a zoomed interface, in canvas pixels.
constexpr float kViewPanPerNotch = 160.0f;

// A component that is not a Behaviour has no enabled state to ask for, so an active object is
// enough for it.
bool ShouldReceive(Component* c) {
    if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H> bool HasHandler(GameObject* g) {
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && ShouldReceive(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor with a live handler of this kind.
template <class H> GameObject* GetEventHandler(GameObject* start) {
    // A null start returns null, so callers can pass the object of an empty hit unchecked.
    for (GameObject* g = start; g; g = g->parent())
        if (HasHandler<H>(g)) return g;
    return nullptr;
}

// Calls every live handler of this kind on the object; handlers may destroy or change anything.
template <class H, class Fn> bool Execute(GameObject* g, Fn&& fn) {
    if (!g) return false;
    // Handlers are first gathered as weak handles, since a call may add or remove components and
    // upset a loop over the live list.
    std::vector<Ref<Component>> handlers;
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        // Checked again just before the call: an earlier handler in this loop may have destroyed
        // or disabled this one.
        if (!c || !ShouldReceive(c)) continue;
        fn(*dynamic_cast<H*>(c));
        any = true;
    }
    return any;
}

bool Clips(const GameObject* g) {
    auto* m = g->GetComponent<Mask>();
    if (m && m->enabled) return true;
    auto* r = g->GetComponent<RectMask2D>();
    return r && r->enabled;
}

// Collects hits in drawing order (bottom first) under one canvas layer.
void Collect(GameObject* g, glm::vec2 p, bool groupsAllow, const GameObject* layerRoot,
             std::vector<RaycastResult>& out) {
    // Returning here drops the whole subtree, so children of a hidden or dying object are not hit
    // either.
    if (!g->activeSelf() || g->isDestroying()) return;
    // A nested layer gets its own Collect call from RaycastAll; descending into it here would list
    // its objects twice and at the wrong height. The layer's own root is exempt, or nothing would
    // be collected.
    if (g != layerRoot)
        if (auto* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) return; // drawn in its own layer
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    // Blocking is inherited: once a group turns it off, descendants stay off until a group with
    // ignoreParentGroups starts again from its own flag.
    if (auto* group = g->GetComponent<CanvasGroup>())
        groupsAllow =
            group->ignoreParentGroups ? group->blocksRaycasts : groupsAllow && group->blocksRaycasts;
    // The world rectangle is tested at most once per object and shared by the graphic test and the
    // clipping test below.
    bool inside = false, measured = false;
    if (groupsAllow) {
        for (auto& comp : g->components()) {
            auto* graphic = dynamic_cast<Graphic*>(comp.get());
            if (!graphic || !graphic->enabled || !graphic->raycastTarget) continue;
            if (!measured) {
                inside = rt->WorldRect().Contains(p);
                measured = true;
            }
            if (inside) out.push_back({g, graphic});
            // The first enabled ray-cast graphic decides, so an object enters the list at most
            // once even with several graphics.
            break;
        }
    }
    // A clipping object hides the parts of its children outside its rectangle.
    if (g->childCount() > 0 && Clips(g)) {
        // Not measured yet when groups block the object or it has no ray-cast graphic; it still
        // clips its children.
        if (!measured) inside = rt->WorldRect().Contains(p);
        if (!inside) return;
    }
    // Children follow their parent and later siblings follow earlier ones, which is the drawing
    // order that RaycastAll reverses.
    for (int i = 0; i < g->childCount(); ++i)
        Collect(g->GetChild(i), p, groupsAllow, layerRoot, out);
}

// Strict: an object is not its own ancestor, and a null g gives false.
bool IsAncestorOf(const GameObject* ancestor, const GameObject* g) {
    for (const GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

std::string Describe(const GameObject* g) {
    return g ? "'" + g->Path() + "'" : "nothing";
}

std::string PointText(glm::vec2 p) {
    char buf[64];
    // Rounds to whole pixels; snprintf cuts the text to the buffer, so huge coordinates cannot
    // overrun it.
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}
} // namespace

EventSystem* EventSystem::current() {
    return g_current.Get();
}

EventSystem* EventSystem::Ensure(World& world) {
    // The current system is used only if it lives in this world; another world's system must not
    // receive this world's input.
    if (EventSystem* es = g_current.Get(); es && es->gameObject()->world() == &world) return es;
    if (auto* es = world.root()->GetComponentInChildren<EventSystem>()) return es;
    return world.root()->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    g_current = this;
    // The callback captures this, so OnDisable has to remove it by systemId_; the id stays 0 when
    // there is no world to register with.
    if (World* w = gameObject()->world())
        systemId_ = w->AddSystem(FramePhase::Input, [this] { ProcessQueued(); });
}

void EventSystem::OnDisable() {
    if (systemId_)
        if (World* w = gameObject()->world()) w->RemoveSystem(systemId_);
    systemId_ = 0;
    queue_.clear();
    // Ends the gesture for the controls involved, so that they get their pointer-up and end-drag
    // calls although no release will follow.
    if (pressed_) CancelPress();
    if (g_current.Get() == this) g_current.Reset();
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<RaycastResult> hits;
    World* world = gameObject() ? gameObject()->world() : nullptr;
    if (!world) return hits;
    for (Canvas* canvas : Canvas::SortedCanvases(*world)) {
        GameObject* top = canvas->gameObject();
        // Collect starts at the layer's top object and sees nothing above it, so the clipping and
        // the groups of a nested canvas's ancestors are applied here.
        if (!top->activeInHierarchy() || !PassesClipping(top, p)) continue;
        GameObject* parent = top->parent();
        Collect(top, p, !parent || CanvasGroup::AllowsRaycasts(parent), top, hits);
    }
    // With layer A holding a1, a2 below layer B holding b1, the list is a1, a2, b1 and becomes b1,
    // a2, a1: top-most first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastResult EventSystem::TopHit(glm::vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    return static_cast<bool>(TopHit(pointerPosition_));
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // one.
    selected_ = object;
    if (old) Execute<Selectable>(old, [](Selectable& s) { s.OnDeselect(); });
    // OnDeselect may have selected something else or destroyed the object; OnSelect is then
    // skipped.
    if (object && selected_.Get() == object) Execute<Selectable>(object, [](Selectable& s) { s.OnSelect(); });
}

void EventSystem::PointerDown(glm::vec2 p) {
    queue_.push_back({Kind::Down, p, {}});
}
void EventSystem::PointerMove(glm::vec2 p) {
    queue_.push_back({Kind::Move, p, {}});
}
void EventSystem::PointerUp(glm::vec2 p) {
    queue_.push_back({Kind::Up, p, {}});
}
void EventSystem::Scroll(glm::vec2 p, glm::vec2 notches) {
    queue_.push_back({Kind::Scroll, p, notches});
}

void EventSystem::ProcessQueued() {
    // Handlers may queue more input; those events wait for the next frame.
    auto queue = std::move(queue_);
    // A moved-from vector has an unspecified content, so it is emptied explicitly before handlers
    // can push to it.
    queue_.clear();
    for (const Queued& e : queue) {
        switch (e.kind) {
        case Kind::Down:
            HandlePointerDown(e.position);
            break;
        case Kind::Move:
            HandlePointerMove(e.position);
            break;
        case Kind::Up:
            HandlePointerUp(e.position);
            break;
        case Kind::Scroll:
            HandleScroll(e.position, e.delta);
            break;
        }
    }
}

void EventSystem::HandlePointerDown(glm::vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        Debug::LogWarning("EventSystem: ignored a pointer-down at a position that is not a number");
        return;
    }
    if (pressed_) HandlePointerUp(pointerPosition_); // a second press without a release ends the first
    pointerPosition_ = p;
    pressed_ = true;
    // Starts from fresh data so that no drag state or target of the previous gesture leaks into
    // this one.
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = p;
    data_.eligibleForClick = true;
    RaycastResult hit = TopHit(p);
    data_.pointerCurrentRaycast = data_.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject;
    // Taken before the selection changes, because OnDeselect may destroy the hit object; the steps
    // below test this handle first.
    Ref<GameObject> overRef(over);

    // Pressing anything but the selected control takes the selection (and text focus) away.
    if (GetEventHandler<Selectable>(over) != selected_.Get()) SetSelectedGameObject(nullptr);

    // Handlers may destroy what they are on, so everything kept past a call is held by a weak handle.
    Ref<GameObject> pressTarget;
    bool handled = false;
    // The walk moves on to a parent only when no handler ran on g, so g is still alive at that
    // point.
    if (overRef)
        for (GameObject* g = over; g; g = g->parent()) {
            Ref<GameObject> candidate(g);
            handled =
                Execute<IPointerDownHandler>(g, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
            if (handled) {
                pressTarget = candidate;
                break;
            }
        }
    // Without a pointer-down handler on the path, the nearest click handler becomes the press
    // target, so that the release can match it and click.
    if (!handled && overRef) pressTarget = GetEventHandler<IPointerClickHandler>(overRef.Get());
    press_ = pressTarget;
    data_.pointerPress = press_.Get();

    // Looked up separately from the press: for a button inside a scroll view, press_ can be the
    // button while drag_ is the scroll view.
    drag_ = overRef ? GetEventHandler<IDragHandler>(overRef.Get()) : nullptr;
    data_.pointerDrag = drag_.Get();
    if (GameObject* d = drag_.Get())
        Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::HandlePointerMove(glm::vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Measured from the last seen position, not from the press, so pointerPosition_ must be
    // updated after this line.
    data_.delta = p - pointerPosition_;
    data_.position = p;
    pointerPosition_ = p;
    UpdateHover(p);
    if (!pressed_) return;
    data_.pointerCurrentRaycast = TopHit(p);
    GameObject* drag = drag_.Get();
    // With a threshold of 24 and a press at (100, 100), a move to (110, 110) is about 14 pixels
    // and stays a press; (120, 120) is about 28 and starts the drag.
    if (drag && !data_.dragging &&
        (!data_.useDragThreshold || glm::length(p - data_.pressPosition) >= pixelDragThreshold)) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // A drag taken by another object (a scroll view under a button) cancels the press.
        if (GameObject* press = press_.Get(); press && press != drag_.Get()) {
            // The pressed object gets its pointer-up but no click. When the same object takes both
            // press and drag, the press goes on and may still click.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            press_.Reset();
            data_.pointerPress = nullptr;
            data_.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first OnDrag; drag_ is read again because
    // OnBeginDrag may have destroyed the object.
    if (data_.dragging)
        if (GameObject* d = drag_.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::HandlePointerUp(glm::vec2 p) {
    // An unusable position must not leave the press hanging, so the release happens where the
    // pointer was last seen.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = pointerPosition_;
    if (!pressed_) {
        pointerPosition_ = p;
        return;
    }
    // Delivers the last stretch as a move, so drag handlers see the end position; it can also
    // start a drag, and so cancel the click, just before the release.
    if (p != pointerPosition_) HandlePointerMove(p);
    pressed_ = false;
    data_.position = p;
    data_.delta = glm::vec2(0.0f);
    RaycastResult hit = TopHit(p);
    data_.pointerCurrentRaycast = hit;

    Ref<GameObject> press = press_;
    // Resolved before the pointer-up handlers run, so changes they make to the tree do not send
    // the click elsewhere.
    Ref<GameObject> clickTarget =
        hit.gameObject ? GetEventHandler<IPointerClickHandler>(hit.gameObject) : nullptr;
    if (GameObject* g = press.Get())
        Execute<IPointerUpHandler>(g, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the nearest click handler under the release to be the very object that took
    // the press; sliding off a button before letting go gives none.
    if (GameObject* g = press.Get(); g && g == clickTarget.Get() && data_.eligibleForClick)
        Execute<IPointerClickHandler>(g, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (GameObject* d = drag_.Get(); d && data_.dragging)
        Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    press_.Reset();
    drag_.Reset();
    data_.pointerPress = data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

// Unlike HandlePointerUp, this neither ray casts nor clicks; it only closes the press and a
// running drag.
void EventSystem::CancelPress() {
    if (GameObject* g = press_.Get())
        Execute<IPointerUpHandler>(g, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (GameObject* d = drag_.Get(); d && data_.dragging)
        Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    press_.Reset();
    drag_.Reset();
    pressed_ = false;
    data_.dragging = false;
}

void EventSystem::HandleScroll(glm::vec2 p, glm::vec2 notches) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(notches.x) ||
        !std::isfinite(notches.y)) {
        Debug::LogWarning("EventSystem: ignored a scroll that is not a number");
        return;
    }
    pointerPosition_ = p;
    // Local data, so turning the wheel during a press leaves the gesture in data_ untouched.
    PointerEventData data;
    data.position = p;
    data.scrollDelta = notches;
    data.pointerCurrentRaycast = TopHit(p);
    GameObject* target = GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject);
    // A list at its end, or no list at all, passes the wheel on to the view of a zoomed interface.
    ScrollRect* list = target ? target->GetComponent<ScrollRect>() : nullptr;
    RectTransform* content = list ? list->content.Get() : nullptr;
    const glm::vec2 before = content ? content->anchoredPosition : glm::vec2(0.0f);
    if (target) Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
    // A list that moved keeps the wheel to itself, as does a handler without a ScrollRect or
    // content, whose movement cannot be compared. Otherwise notches of (0, 1) move the view up 160
    // canvas pixels, less where PanBy meets the canvas edge.
    if (!target || (content && content->anchoredPosition == before))
        CanvasScaler::PanBy(notches * kViewPanPerNotch);
}

GameObject* EventSystem::PressTargetAt(glm::vec2 p) const {
    GameObject* over = TopHit(p).gameObject;
    // Same order as HandlePointerDown: a pointer-down handler on a far ancestor wins over a click
    // handler closer to the hit.
    if (GameObject* down = GetEventHandler<IPointerDownHandler>(over)) return down;
    return GetEventHandler<IPointerClickHandler>(over);
}

bool EventSystem::Tap(GameObject* target, std::string& error) {
    // Pending input is handled first, since it may move, hide or cover the target before its tap
    // point is worked out.
    ProcessQueued();
    glm::vec2 at;
    if (!TapPoint(target, at, error)) return false;
    // Cancelled rather than left to HandlePointerDown, which would end the old press as a real
    // release and might click it.
    if (pressed_) CancelPress();
    HandlePointerDown(at);
    HandlePointerUp(at);
    return true;
}

bool EventSystem::TapPoint(GameObject* target, glm::vec2& point, std::string& error) const {
    if (!target) {
        error = "no such object";
        return false;
    }
    if (!target->activeInHierarchy()) {
        error = Describe(target) + " is inactive";
        return false;
    }
    if (!target->rectTransform()) {
        error = Describe(target) + " is not a UI object";
        return false;
    }
    glm::vec2 centre = target->rectTransform()->WorldRect().center();
    if (!PassesClipping(target, centre)) {
        error = Describe(target) + " is clipped away at its centre " + PointText(centre) +
                " (scrolled out of view)";
        return false;
    }
    RaycastResult hit = TopHit(centre);
    if (!hit) {
        error = Describe(target) + " cannot be tapped: nothing catches the pointer at " + PointText(centre) +
                " (hidden, clipped or not a ray-cast target)";
        return false;
    }
    GameObject* top = hit.gameObject;
    // A hit on the object, on one of its parts, or passing through it to the object under it, is its tap.
    if (top != target && !IsAncestorOf(target, top) && !IsAncestorOf(top, target)) {
        error = Describe(target) + " is covered by " + Describe(top) + " at " + PointText(centre);
        return false;
    }
    // Set before the checks below, so the early return for an uncontested centre already has its
    // answer.
    point = centre;
    // A control inside the object that would take the press at the centre is not the object's own tap.
    GameObject* own = GetEventHandler<IPointerDownHandler>(target);
    if (!own) own = GetEventHandler<IPointerClickHandler>(target);
    GameObject* taker = PressTargetAt(centre);
    // The centre stands when the target has no handler to reach, when that handler takes the press
    // there, or when the taker is not inside the target.
    if (!own || taker == own || !IsAncestorOf(target, taker)) return true;
    Rect r = target->rectTransform()->WorldRect();
    // Gives 13 x 13 sample points from 2 % to 98 % of each side; on a width of 100 they lie at 2,
    // 10, 18 and so on up to 98.
    constexpr int kSteps = 12;
    bool found = false;
    float best = 0;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            // Just inside the edges, so a point on a border shared with a neighbour is not taken.
            glm::vec2 p{r.x + r.width * (0.02f + 0.96f * i / kSteps),
                        r.y + r.height * (0.02f + 0.96f * j / kSteps)};
            float d = glm::length(p - centre);
            // The distance is compared first, which spares the ray casts for points that could not
            // win; on a tie the earlier point stays.
            if ((found && d >= best) || !PassesClipping(target, p) || PressTargetAt(p) != own) continue;
            point = p;
            best = d;
            found = true;
        }
    if (!found) {
        error = Describe(target) + " is covered all over by its own " + Describe(taker);
        return false;
    }
    return true;
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    ProcessQueued();
    // At least one step, which also keeps the division below away from zero.
    steps = std::max(1, steps);
    HandlePointerDown(from);
    // From (0, 0) to (0, 100) in 5 steps the moves land at 20, 40, 60, 80 and 100; with a
    // threshold of 24 in force, the drag begins at 40.
    for (int i = 1; i <= steps; ++i)
        HandlePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    HandlePointerUp(to);
}

// The control under a moving mouse shows its hover tint; a finger moves only while pressing, so taps show
// none.
void EventSystem::UpdateHover(glm::vec2 p) {
    GameObject* over = GetEventHandler<Selectable>(TopHit(p).gameObject);
    // Compares controls rather than hit graphics, so moving between the parts of one button does
    // not switch its tint off and on.
    if (over == hovered_.Get()) return;
    // The old control may have been destroyed since the last move; the weak handle is then null
    // and there is nothing to reset.
    if (GameObject* old = hovered_.Get())
        if (auto* s = old->GetComponent<Selectable>()) s->SetHovered(false);
    hovered_ = over;
    if (over)
        if (auto* s = over->GetComponent<Selectable>()) s->SetHovered(true);
}

} // namespace engine
