/*
 * Builds a column of three news strips on a root stretched over the given canvas. BuildSaveNotice
 * asks PlanSaveNotice once for what the start-up found, then uses the optional texts in the answer
 * both to fill the first two strips and to decide whether they show. That plan is a snapshot, so
 * later changes in storage do not reach these two strips. The third strip has a fixed text, starts
 * hidden and is handed to a SaveFailingNotice on the root.
 */
#include "scene/SaveNoticeBanner.h"

#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SaveNotice.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

namespace {
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

constexpr float kWidth = 1000;
// Fits between the coloured edge and the close button: a text pinned at 72 ends at 72 + 800 = 872,
// while the button, 96 wide and 16 in from the right of a 1000 wide strip, begins at 888.
constexpr float kTextWidth = 800;

// A card strip with a coloured edge that says what kind of news it is, and a close button at its right.
GameObject* MakeStrip(GameObject* root, const char* name, engine::Color edge) {
    engine::Image* strip = theme::MakeCard(root, name);
    engine::Image* mark = engine::ui::MakeImage(strip->gameObject(), "Edge", edge);
    mark->raycastTarget = false;
    mark->rectTransform()->anchorMin = {0, 0};
    mark->rectTransform()->anchorMax = {0, 1};
    mark->rectTransform()->pivot = {0, 0.5f};
    // The anchors span the strip's height, so -60 means the height less 60: 130 in a strip of 190,
    // with 30 free at each end.
    mark->rectTransform()->sizeDelta = {14, -60};
    mark->rectTransform()->anchoredPosition = {36, 0};
    engine::Button* close =
        theme::MakeIconButton(strip->gameObject(), "CloseButton", theme::sprites::kIconClose, 96);
    layout::Pin(close, {1, 1}, {96, 96}, {16, 16});
    GameObject* stripObject = strip->gameObject();
    // The listener outlives this call, so it holds a Ref and tests it at the click. Closing hides
    // the strip and destroys nothing.
    engine::Ref<GameObject> ref(stripObject);
    close->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    return stripObject;
}

Text* Line(GameObject* strip, const char* name, const SaveNoticeText& text, int size, engine::Color color) {
    Text* label = engine::ui::MakeText(strip, name, "", size, TextAnchor::MiddleLeft, color);
    Localize(label, text.key, text.args);
    return label;
}

} // namespace

GameObject* BuildSaveNotice(GameObject* canvas) {
    GameObject* root = engine::ui::MakeObject(canvas, "SaveNotice");
    root->rectTransform()->Stretch();
    const SaveNoticePlan plan =
        PlanSaveNotice(Storage::Recovery(), engine::PlayerPrefs::IsOpen(),
                       engine::Application::persistentDataPath, engine::PlayerPrefs::StoreInUse());
    layout::Column column(root, {.padding = {.top = theme::kTopBarHeight + 16}, .spacing = 16});

    GameObject* notKept = MakeStrip(root, "NotKept", theme::kDanger);
    column.Add(notKept, {kWidth, 190});
    // The text child is made only when there is news; the strip is built and added to the column
    // either way.
    if (plan.notKept) {
        layout::Pin(Line(notKept, "Text", *plan.notKept, theme::kSmallSize, theme::kText), {0, 0.5f},
                    {kTextWidth, 160}, {72, 0});
    }
    notKept->SetActive(plan.notKept.has_value());

    GameObject* recovered = MakeStrip(root, "Recovered", theme::kAccent);
    column.Add(recovered, {kWidth, 250});
    if (plan.recovery) {
        // What happened at the top of the strip, where the replaced save was kept at its foot.
        layout::Pin(Line(recovered, "Text", *plan.recovery, theme::kSmallSize, theme::kText), {0, 1},
                    {kTextWidth, 120}, {72, 16});
        if (plan.keptAs)
            layout::Pin(Line(recovered, "Kept", *plan.keptAs, theme::kSmallSize - 4, theme::kTextDim), {0, 0},
                        {kTextWidth, 110}, {72, 16});
    }
    recovered->SetActive(plan.recovery.has_value());

    // Saves that the disk refuses during play: shown while they fail, gone when one gets through again.
    GameObject* failing = MakeStrip(root, "SaveFailing", theme::kDanger);
    column.Add(failing, {kWidth, 190});
    layout::Pin(Line(failing, "Text", SaveNoticeText{"save_notice.save_failing", {}}, theme::kSmallSize,
                     theme::kText),
                {0, 0.5f}, {kTextWidth, 160}, {72, 0});
    failing->SetActive(false);
    // Sits on the root, which is not hidden here, so that hiding the strip does not also switch
    // off the component that manages it.
    root->AddComponent<SaveFailingNotice>()->_strip = failing;
    return root;
}
