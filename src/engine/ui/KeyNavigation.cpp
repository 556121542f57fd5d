#include "engine/ui/KeyNavigation.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Above every canvas the game makes, so the ring is never hidden.
constexpr int kRingOrder = 30000;
constexpr float kRingThickness = 8.0f; // canvas pixels
constexpr float kRingGap = 4.0f;
const Color kRingColor = Color::FromHex(0xffd166ff);
// A control that covers most of the screen is the backdrop of an overlay (a tap beside the card closes it),
// not something to walk to.
constexpr float kBackdropShare = 0.5f;

Ref<GameObject> g_focus;
Ref<GameObject> g_ring;
bool g_ringShown = false;

bool IsUnder(const GameObject* ancestor, const GameObject* g) {
    for (const GameObject* p = g; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// Whether what a press at the point lands on belongs to the object.
bool HitsObject(const EventSystem& events, glm::vec2 point, const GameObject* object) {
    std::vector<RaycastResult> hits = events.RaycastAll(point);
    return !hits.empty() && IsUnder(object, hits.front().gameObject);
}

// Draws a frame around the focused control, a little outside it, each frame after the game has moved things;
// none while an overlay covers the control.
class FocusRing : public Behaviour {
  protected:
    void LateUpdate() override {
        GameObject* target = g_focus.Get();
        GameObject* frame = gameObject()->Find("Frame");
        if (!frame) return;
        EventSystem* events = EventSystem::current();
        const bool show = g_ringShown && target && target->activeInHierarchy() && target->rectTransform() &&
                          events &&
                          HitsObject(*events, target->rectTransform()->WorldRect().center(), target);
        if (frame->activeSelf() != show) frame->SetActive(show);
        if (!show) return;
        Rect r = target->rectTransform()->WorldRect();
        const float grow = kRingGap + kRingThickness;
        RectTransform* rt = frame->rectTransform();
        rt->Place({0, 0}, {r.width + 2 * grow, r.height + 2 * grow}, {r.x - grow, r.y - grow});
    }
};

GameObject* EnsureRing() {
    if (GameObject* ring = g_ring.Get()) return ring;
    World* world = World::Current();
    if (!world) return nullptr;
    GameObject* root = world->Add(Canvas::Create("FocusRing", kRingOrder));
    root->AddComponent<FocusRing>();
    GameObject* frame = root->CreateChild("Frame", true);
    frame->SetActive(false);
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, size;
    };
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, kRingThickness}},
                          {"Bottom", {0, 0}, {1, 0}, {0, kRingThickness}},
                          {"Left", {0, 0}, {0, 1}, {kRingThickness, 0}},
                          {"Right", {1, 0}, {1, 1}, {kRingThickness, 0}}};
    for (const Edge& e : edges) {
        GameObject* side = frame->CreateChild(e.name, true);
        auto* image = side->AddComponent<Image>();
        image->color = kRingColor;
        image->raycastTarget = false;
        RectTransform* rt = side->rectTransform();
        rt->anchorMin = e.anchorMin;
        rt->anchorMax = e.anchorMax;
        rt->pivot = (e.anchorMin + e.anchorMax) * 0.5f;
        rt->sizeDelta = e.size;
        rt->anchoredPosition = {0, 0};
    }
    g_ring = root;
    return root;
}

// Something a tap would act on: a control that can be used now, or an object that takes clicks itself.
bool TakesPresses(GameObject* g) {
    bool clicks = false;
    for (auto& c : g->components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(c.get());
        if (behaviour && !behaviour->enabled()) continue;
        if (auto* selectable = dynamic_cast<Selectable*>(c.get())) return selectable->IsInteractable();
        if (dynamic_cast<IPointerClickHandler*>(c.get())) clicks = true;
    }
    return clicks && CanvasGroup::AllowsInteraction(g);
}

struct Candidate {
    GameObject* object;
    Rect rect;
    ScrollRect* hiddenIn; // scrolled out of this list's view: shown by scrolling it
};

// The list that holds the object and whose view does not show its centre, if any.
ScrollRect* ScrolledOutIn(GameObject* g, glm::vec2 centre) {
    for (GameObject* p = g->parent(); p; p = p->parent())
        if (auto* scroll = p->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
            RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->rectTransform();
            if (view && !view->WorldRect().Contains(centre)) return scroll;
        }
    return nullptr;
}

void Collect(GameObject* g, const EventSystem& events, float canvasArea, std::vector<Candidate>& out) {
    if (!g->activeSelf() || g->isDestroying()) return;
    RectTransform* rt = g->rectTransform();
    if (rt && TakesPresses(g)) {
        Rect r = rt->WorldRect();
        if (r.width > 1 && r.height > 1 && r.width * r.height < canvasArea * kBackdropShare) {
            std::string why;
            glm::vec2 point;
            if (events.TapPoint(g, point, why)) {
                out.push_back({g, r, nullptr});
            } else if (ScrollRect* list = ScrolledOutIn(g, r.center())) {
                // Out of the list's view but in a list that can be reached: scrolling brings it in.
                RectTransform* view = list->viewport ? list->viewport.Get() : list->rectTransform();
                if (HitsObject(events, view->WorldRect().center(), list->gameObject()))
                    out.push_back({g, r, list});
            }
        }
    }
    for (int i = 0; i < g->childCount(); ++i)
        Collect(g->GetChild(i), events, canvasArea, out);
}

std::vector<Candidate> Candidates() {
    std::vector<Candidate> out;
    World* world = World::Current();
    EventSystem* events = world ? EventSystem::Ensure(*world) : nullptr;
    if (!events) return out;
    world->RunLayout();
    const glm::vec2 canvas = Canvas::size();
    for (Canvas* c : Canvas::SortedCanvases(*world))
        if (c->gameObject() != g_ring.Get()) Collect(c->gameObject(), *events, canvas.x * canvas.y, out);
    return out;
}

const Candidate* Find(const std::vector<Candidate>& all, const GameObject* g) {
    for (const Candidate& c : all)
        if (c.object == g) return &c;
    return nullptr;
}

// Reading order: rows from the top (tops within a few pixels are one row), then left to right.
bool ReadsBefore(const Candidate& a, const Candidate& b) {
    constexpr float kRow = 24.0f;
    float ta = std::floor(-a.rect.yMax() / kRow), tb = std::floor(-b.rect.yMax() / kRow);
    if (ta != tb) return ta < tb;
    return a.rect.x < b.rect.x;
}

const Candidate* First(const std::vector<Candidate>& all) {
    auto it = std::min_element(all.begin(), all.end(), ReadsBefore);
    return it == all.end() ? nullptr : &*it;
}

void Reveal(const Candidate& c) {
    for (GameObject* p = c.object->parent(); p; p = p->parent())
        if (auto* scroll = p->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
            scroll->StopMovement();
            scroll->RevealRect(c.rect);
        }
    // A zoomed interface's view pans to the control too, where the lists have left it.
    if (RectTransform* rt = c.object->rectTransform()) CanvasScaler::Reveal(rt->WorldRect());
}

void FocusCandidate(const Candidate& c) {
    g_focus = c.object;
    g_ringShown = true;
    EnsureRing();
    Reveal(c);
}

float Overlap(float a0, float a1, float b0, float b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

} // namespace

GameObject* KeyNavigation::focused() {
    return g_focus.Get();
}

bool KeyNavigation::ringShown() {
    return g_ringShown && g_focus.Get();
}

void KeyNavigation::Focus(GameObject* object) {
    g_focus = object;
    g_ringShown = object != nullptr;
    if (object) EnsureRing();
}

void KeyNavigation::PointerPressed() {
    g_ringShown = false;
}

void KeyNavigation::Reset() {
    g_focus.Reset();
    g_ring.Reset();
    g_ringShown = false;
}

void KeyNavigation::MoveFocus(glm::vec2 d) {
    std::vector<Candidate> all = Candidates();
    const Candidate* from = Find(all, g_focus.Get());
    if (!from || !g_ringShown) {
        // The first key only shows where the focus is (or puts it on the first control).
        if (const Candidate* start = from ? from : First(all)) FocusCandidate(*start);
        return;
    }
    if (auto* slider = from->object->GetComponent<Slider>(); slider && d.y == 0) {
        float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 20.0f;
        slider->SetValue(slider->value() + d.x * step);
        return;
    }
    const Rect r = from->rect;
    const glm::vec2 centre = r.center();
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        if (c.object == from->object || IsUnder(c.object, from->object)) continue;
        glm::vec2 offset = c.rect.center() - centre;
        float ahead = offset.x * d.x + offset.y * d.y;
        if (ahead < 1.0f) continue;
        // How far past the focused control's edge it starts, and how far it sits off the line of travel.
        float gap = d.x > 0   ? c.rect.x - r.xMax()
                    : d.x < 0 ? r.x - c.rect.xMax()
                    : d.y > 0 ? c.rect.y - r.yMax()
                              : r.y - c.rect.yMax();
        gap = std::max(gap, 0.0f);
        float across = std::abs(d.x != 0 ? offset.y : offset.x);
        bool inLine = d.x != 0 ? Overlap(r.y, r.yMax(), c.rect.y, c.rect.yMax()) > 0
                               : Overlap(r.x, r.xMax(), c.rect.x, c.rect.xMax()) > 0;
        float score = gap + across * (inLine ? 0.5f : 2.0f) + (inLine ? 0.0f : 100000.0f);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) FocusCandidate(*best);
}

void KeyNavigation::Cycle(int step) {
    std::vector<Candidate> all = Candidates();
    if (all.empty()) return;
    std::sort(all.begin(), all.end(), ReadsBefore);
    auto at =
        std::find_if(all.begin(), all.end(), [](const Candidate& c) { return c.object == g_focus.Get(); });
    std::size_t next = 0;
    if (at != all.end()) {
        const auto count = static_cast<long>(all.size());
        next = static_cast<std::size_t>(((at - all.begin()) + step % count + count) % count);
    } else if (step < 0) {
        next = all.size() - 1;
    }
    FocusCandidate(all[next]);
}

bool KeyNavigation::Press(GameObject* object) {
    std::vector<Candidate> all = Candidates();
    const Candidate* target = Find(all, object);
    if (!target) return false;
    if (target->hiddenIn) {
        Reveal(*target);
        World::Current()->RunLayout();
    }
    if (auto* field = object->GetComponent<InputField>()) {
        field->ActivateInputField();
        return true;
    }
    if (object->GetComponent<Slider>()) return true; // its value moves with left and right
    World* world = World::Current();
    EventSystem* events = world ? EventSystem::Ensure(*world) : nullptr;
    std::string why;
    // A press goes the way a tap does, so the control sounds and acts as under a finger.
    return events && events->Tap(object, why);
}

KeyNavigation::Outcome KeyNavigation::KeyDown(KeyCode key, bool shift) {
    if (InputField* field = InputField::focused()) {
        switch (key) {
        case KeyCode::Backspace:
            field->Backspace();
            return Outcome::Handled;
        case KeyCode::Delete:
            field->DeleteForward();
            return Outcome::Handled;
        case KeyCode::Left:
            field->MoveCaret(-1);
            return Outcome::Handled;
        case KeyCode::Right:
            field->MoveCaret(1);
            return Outcome::Handled;
        case KeyCode::Home:
            field->MoveCaretToStart();
            return Outcome::Handled;
        case KeyCode::End:
            field->MoveCaretToEnd();
            return Outcome::Handled;
        case KeyCode::Return:
            field->SubmitEnd();
            return Outcome::Handled;
        case KeyCode::Escape:
        case KeyCode::GamepadB:
            field->DeactivateInputField();
            return Outcome::Handled;
        case KeyCode::Space:
            return Outcome::Handled; // typed as text
        default:
            // Any other way of moving leaves the field with what was typed, and goes on.
            field->DeactivateInputField();
            break;
        }
    }
    switch (key) {
    case KeyCode::Escape:
    case KeyCode::GamepadB:
        return Outcome::Back;
    case KeyCode::Up:
    case KeyCode::GamepadUp:
        MoveFocus({0, 1});
        return Outcome::Handled;
    case KeyCode::Down:
    case KeyCode::GamepadDown:
        MoveFocus({0, -1});
        return Outcome::Handled;
    case KeyCode::Left:
    case KeyCode::GamepadLeft:
        MoveFocus({-1, 0});
        return Outcome::Handled;
    case KeyCode::Right:
    case KeyCode::GamepadRight:
        MoveFocus({1, 0});
        return Outcome::Handled;
    case KeyCode::Tab:
        Cycle(shift ? -1 : 1);
        return Outcome::Handled;
    case KeyCode::GamepadRightShoulder:
        Cycle(1);
        return Outcome::Handled;
    case KeyCode::GamepadLeftShoulder:
        Cycle(-1);
        return Outcome::Handled;
    case KeyCode::PageUp:
    case KeyCode::PageDown:
        if (ScrollRect* list = ScrollTarget()) {
            RectTransform* view = list->viewport ? list->viewport.Get() : list->rectTransform();
            // A page is most of the view, so a row stays in sight across the jump.
            float notches = view->WorldRect().height * 0.9f / std::max(list->scrollSensitivity, 1.0f);
            Scroll({0, key == KeyCode::PageUp ? notches : -notches});
        } else {
            // No list to page: a zoomed interface's view moves by most of its height.
            const float page = CanvasScaler::viewSize().y * 0.9f;
            CanvasScaler::PanBy({0, key == KeyCode::PageUp ? page : -page});
        }
        return Outcome::Handled;
    case KeyCode::Space:
    case KeyCode::GamepadX: {
        World* world = World::Current();
        // A copy: a press changes the tree, and with it the world's list.
        std::vector<KeyShortcut*> shortcuts;
        if (world) shortcuts = world->ActiveComponents<KeyShortcut>();
        for (KeyShortcut* shortcut : shortcuts)
            if (shortcut->isActiveAndEnabled() && (shortcut->key == key || shortcut->padKey == key) &&
                Press(shortcut->gameObject()))
                return Outcome::Handled;
        [[fallthrough]];
    }
    case KeyCode::Return:
    case KeyCode::GamepadA: {
        GameObject* target = g_focus.Get();
        if (target && g_ringShown && Press(target)) return Outcome::Handled;
        if (World* world = World::Current()) {
            std::vector<KeyShortcut*> shortcuts = world->ActiveComponents<KeyShortcut>();
            for (KeyShortcut* shortcut : shortcuts)
                if (shortcut->isActiveAndEnabled() && shortcut->alsoEnter && Press(shortcut->gameObject()))
                    return Outcome::Handled;
        }
        MoveFocus({0, 0});
        return Outcome::Handled;
    }
    default:
        return Outcome::Unhandled;
    }
}

ScrollRect* KeyNavigation::ScrollTarget() {
    World* world = World::Current();
    EventSystem* events = world ? EventSystem::Ensure(*world) : nullptr;
    if (!events) return nullptr;
    world->RunLayout();
    auto viewOf = [](ScrollRect* s) {
        RectTransform* view = s->viewport ? s->viewport.Get() : s->rectTransform();
        return view ? view->WorldRect() : Rect{};
    };
    ScrollRect* target = nullptr;
    if (GameObject* focus = g_focus.Get())
        for (GameObject* p = focus->parent(); p && !target; p = p->parent())
            if (auto* s = p->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) target = s;
    if (target && !HitsObject(*events, viewOf(target).center(), target->gameObject())) target = nullptr;
    if (target) return target;
    float largest = 0;
    std::vector<ScrollRect*> lists = world->ActiveComponents<ScrollRect>();
    for (ScrollRect* s : lists) {
        Rect view = viewOf(s);
        if (!s->isActiveAndEnabled() || view.width * view.height <= largest) continue;
        if (!HitsObject(*events, view.center(), s->gameObject())) continue;
        target = s;
        largest = view.width * view.height;
    }
    return target;
}

void KeyNavigation::Scroll(glm::vec2 notches) {
    ScrollRect* target = ScrollTarget();
    if (!target) return;
    RectTransform* view = target->viewport ? target->viewport.Get() : target->rectTransform();
    // Through the event system, as the wheel goes, so a list that closes its menus on a scroll does so.
    EventSystem::Ensure(*World::Current())->HandleScroll(view->WorldRect().center(), notches);
}

} // namespace engine
