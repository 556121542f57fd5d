/*
 * Feeds pointer input into the UI event system and checks which objects react, and what happens
 * when they are disabled, hidden or destroyed on the way. The Handle calls take effect at once,
 * while PointerDown and PointerUp queue input until the next Step. The fixture's Tap takes a
 * point; events->Tap takes an object and fills in an error text when it refuses. ScrollViewEvents
 * adds a scrolling list of buttons, where a press may turn into a drag instead of a click.
 */
#include "support/UiFixture.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <limits>

using namespace engine;

namespace {

// Records every pointer event it gets, for checking who receives what.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    // Arrival order matters: one test compares the whole list, so a click delivered ahead of its
    // release would fail.
    std::vector<std::string> log;
    PointerEventData lastDown;
    void OnPointerDown(const PointerEventData& d) override {
        log.push_back("down");
        lastDown = d;
    }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
};

class EventsTest : public uitest::UiFixture {
  protected:
    // The image is what the pointer hits, and the Button on the same object handles the event. The
    // listener writes through clicks, so the counter must outlive the button's last click.
    Button* MakeButtonAt(GameObject* parent, const std::string& name, float x0, float y0, float x1, float y1,
                         int* clicks) {
        GameObject* go = ImageAt(parent, name, x0, y0, x1, y1)->gameObject();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    int clicksA = 0, clicksB = 0;
};

// Three separate blocks are tried in turn: the button's own flag, a CanvasGroup and a disabled
// component. Each is lifted before the next, so a missing click has one cause, and the final tap
// shows that nothing stays blocked.
TEST_F(EventsTest, ClickRunsOnClickOnlyWhenInteractable) {
    Button* a = MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);

    a->SetInteractable(false);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(a->targetGraphic->tint, a->colors.disabledColor);

    a->SetInteractable(true);
    a->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
    a->GetComponent<CanvasGroup>()->interactable = true;

    a->SetEnabled(false);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
    a->SetEnabled(true);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 2);
}

TEST_F(EventsTest, PressOnOneReleaseOnAnotherIsNoClick) {
    MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    MakeButtonAt(canvas, "B", 400, 100, 600, 300, &clicksB);
    events->HandlePointerDown({200, 200});
    events->HandlePointerUp({500, 200});
    EXPECT_EQ(clicksA + clicksB, 0);

    // Wandering off and coming back before the release still clicks, as on a phone.
    events->HandlePointerDown({200, 200});
    // This move covers 300 units, yet the click survives because nothing here can be dragged;
    // inside a scroll view a long move cancels it.
    events->HandlePointerMove({500, 200});
    events->HandlePointerMove({210, 210});
    events->HandlePointerUp({210, 210});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(EventsTest, ReleaseOverNothingIsNoClick) {
    MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    events->HandlePointerDown({200, 200});
    events->HandlePointerUp({900, 900});
    EXPECT_EQ(clicksA, 0);
}

TEST_F(EventsTest, ALabelOnAButtonPassesTheClickToTheButton) {
    Button* a = MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    Text* label = ui::MakeText(a->gameObject(), "Label", "Open");
    label->rectTransform()->Stretch();
    label->raycastTarget = true;
    // Guards the test itself: if the label were not the front hit, the button's image would take
    // the tap directly and nothing would be proved about passing events up.
    ASSERT_EQ(HitPaths({200, 200}).front(), "Canvas/A/Label");
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventsTest, NearestHandlerGetsTheEventAndCarriesTheHit) {
    GameObject* panel = ImageAt(canvas, "Panel", 0, 0, 1080, 1000)->gameObject();
    auto* rec = panel->AddComponent<Recorder>();
    // Deco has no handler of its own, so the event climbs to Panel, while the raycast result still
    // names Deco as the object hit.
    GameObject* deco = ImageAt(panel, "Deco", 100, 100, 200, 200)->gameObject();
    events->HandlePointerDown({150, 150});
    events->HandlePointerUp({150, 150});
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(rec->lastDown.pointerCurrentRaycast.gameObject, deco);
    EXPECT_EQ(rec->lastDown.position, glm::vec2(150, 150));

    // A disabled handler is skipped, the event goes on to nobody.
    rec->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(rec->log.size(), 3u);
}

TEST_F(EventsTest, QueuedInputIsHandledInTheFramesInputPhase) {
    MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    events->PointerDown({200, 200});
    events->PointerUp({200, 200});
    EXPECT_EQ(clicksA, 0);
    Step();
    EXPECT_EQ(clicksA, 1);
    // A second frame shows that the queue was emptied, not replayed.
    Step();
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventsTest, ClickListenersMayDestroyOrHideTheButton) {
    Button* a = MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    a->onClick.AddListener([go = a->gameObject()] { go->SetActive(false); });
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);

    Button* b = MakeButtonAt(canvas, "B", 400, 100, 600, 300, &clicksB);
    // Destroys the owner of the very event being raised, so the dispatch must not touch the button
    // after this listener returns. From then on b dangles.
    b->onClick.AddListener([go = b->gameObject()] { DestroyImmediate(go); });
    Tap({500, 200});
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(world.Find("Canvas/B"), nullptr);
    Tap({500, 200});
    EXPECT_EQ(clicksB, 1);
}

// Destroys its own object from inside the chosen pointer hook.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool onDown = true;
    void OnPointerDown(const PointerEventData&) override {
        if (onDown) DestroyImmediate(gameObject());
    }
    void OnPointerUp(const PointerEventData&) override {
        if (!onDown) DestroyImmediate(gameObject());
    }
};

TEST_F(EventsTest, HandlersMayDestroyTheirObjectsAtOnce) {
    ImageAt(canvas, "Bomb", 100, 100, 300, 300)->gameObject()->AddComponent<SelfDestroyer>();
    // The object is gone by the time of the release, so the second half of the tap has to cope
    // with a vanished press target.
    Tap({200, 200});
    EXPECT_EQ(world.Find("Canvas/Bomb"), nullptr);

    auto* late = ImageAt(canvas, "Late", 100, 100, 300, 300)->gameObject()->AddComponent<SelfDestroyer>();
    late->onDown = false;
    Tap({200, 200});
    EXPECT_EQ(world.Find("Canvas/Late"), nullptr);
    // A fresh button in the same place shows that no stale press is left behind to spoil the next
    // click.
    MakeButtonAt(canvas, "After", 100, 100, 300, 300, &clicksA);
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventsTest, PressedObjectDestroyedBeforeReleaseIsForgotten) {
    Button* a = MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    events->HandlePointerDown({200, 200});
    DestroyImmediate(a->gameObject());
    events->HandlePointerUp({200, 200});
    EXPECT_EQ(clicksA, 0);
}

// Ten rows of 300 make 3000 units of content in a 1000-unit view, so the list can scroll by 2000.
// Unscrolled, Row0 covers heights 700 to 1000 and Row1 400 to 700.
class ScrollViewEvents : public EventsTest {
  protected:
    ScrollViewEvents() {
        view = ui::MakeScrollView(canvas, "List");
        RectTransform* rt = view.root->rectTransform();
        // With both anchors and the pivot on one corner, sizeDelta is the real size and
        // anchoredPosition the offset from the canvas corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {1000, 1000};
        // Without inertia the content stays where a drag leaves it, so exact positions can be
        // compared.
        view.scrollRect->inertia = false;
        view.content->gameObject()->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 10; ++i) {
            Button* b = ui::MakeButton(view.content->gameObject(), "Row" + std::to_string(i));
            b->rectTransform()->sizeDelta = {1000, 300};
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        Step();
    }
    ui::ScrollView view;
    std::vector<int> clicked;
};

TEST_F(ScrollViewEvents, DragOverAButtonScrollsInsteadOfClicking) {
    ASSERT_EQ(HitPaths({500, 850}).front(), "Canvas/List/Viewport/Content/Row0");
    // The press lands on Row1 and the content follows the pointer up by 200, so the release is
    // over Row1 too. It is the drag itself that has to cancel the click.
    events->Drag({500, 500}, {500, 700}, 10);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 200);
    EXPECT_FALSE(view.scrollRect->isDragging());
}

TEST_F(ScrollViewEvents, SmallWobbleUnderTheThresholdStillClicks) {
    events->HandlePointerDown({500, 850});
    // Moves 4 across and 5 up, about 6.4 units in all, which must neither scroll nor cancel the
    // click.
    events->HandlePointerMove({504, 855});
    events->HandlePointerUp({504, 855});
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 0);
}

TEST_F(ScrollViewEvents, DragPastTheEndStopsAtTheLastRow) {
    // Four drags of 800 ask for 3200, more than the 2000 available, so the position has to be
    // clamped.
    events->Drag({500, 100}, {500, 900}, 4);
    events->Drag({500, 100}, {500, 900}, 4);
    events->Drag({500, 100}, {500, 900}, 4);
    events->Drag({500, 100}, {500, 900}, 4);
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 3000 - 1000);
    // The last row now sits at the bottom of the view and taps reach it.
    Tap({500, 150});
    EXPECT_EQ(clicked, std::vector<int>{9});
}

TEST_F(ScrollViewEvents, WheelScrollsTheViewUnderThePointer) {
    events->HandleScroll({500, 500}, {0, -2});
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 2 * view.scrollRect->scrollSensitivity);
    events->HandleScroll({500, 1500}, {0, -2}); // not over the view
    EXPECT_FLOAT_EQ(view.content->anchoredPosition.y, 2 * view.scrollRect->scrollSensitivity);
}

TEST_F(ScrollViewEvents, RowsScrolledOutOfViewCannotBeTapped) {
    std::string error;
    // Row5 starts 1500 below the content's top, so it lies at heights -800 to -500, wholly outside
    // the viewport.
    EXPECT_FALSE(events->Tap(world.Find("Canvas/List/Viewport/Content/Row5"), error));
    EXPECT_NE(error.find("clipped"), std::string::npos) << error;
    EXPECT_TRUE(clicked.empty());
}

TEST_F(EventsTest, TapGoesThroughTheRealPathAndExplainsFailures) {
    MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    std::string error;
    EXPECT_TRUE(events->Tap(world.Find("Canvas/A"), error)) << error;
    EXPECT_EQ(clicksA, 1);

    EXPECT_FALSE(events->Tap(nullptr, error));
    EXPECT_FALSE(error.empty());

    world.Find("Canvas/A")->SetActive(false);
    EXPECT_FALSE(events->Tap(world.Find("Canvas/A"), error));
    EXPECT_NE(error.find("inactive"), std::string::npos) << error;
    world.Find("Canvas/A")->SetActive(true);

    // Created last, the curtain covers the button, and the error must name the object in the way.
    ImageAt(canvas, "Curtain", 0, 0, 1080, 1920);
    EXPECT_FALSE(events->Tap(world.Find("Canvas/A"), error));
    EXPECT_NE(error.find("Canvas/Curtain"), std::string::npos) << error;
    EXPECT_EQ(clicksA, 1);

    world.Find("Canvas/Curtain")->GetComponent<Image>()->raycastTarget = false;
    world.Find("Canvas/A")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(events->Tap(world.Find("Canvas/A"), error));
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventsTest, TogglesFlipOnClick) {
    Toggle* t = ui::MakeToggle(canvas, "Sound", false);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    std::string error;
    ASSERT_TRUE(events->Tap(t->gameObject(), error)) << error;
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->graphic->enabled);
    ASSERT_TRUE(events->Tap(t->gameObject(), error)) << error;
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic->enabled);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(EventsTest, BadPointerPositionsAreIgnored) {
    MakeButtonAt(canvas, "A", 100, 100, 300, 300, &clicksA);
    float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN coordinate is enough to reject an event; the last of these calls has a good position
    // but a bad scroll delta.
    events->HandlePointerDown({nan, 5});
    events->HandlePointerMove({nan, nan});
    events->HandlePointerUp({nan, 1});
    events->HandleScroll({1, 1}, {nan, 0});
    EXPECT_FALSE(warnings.empty());
    Tap({200, 200});
    EXPECT_EQ(clicksA, 1);
}

} // namespace
