/*
 * Builds the reward overlay and connects it to a RewardReveal on the canvas. The reveal gets the
 * row template's key, the list to fill and the button; FitRewardWindow then watches its number of
 * rows and resizes the list and the window together. The spacing and padding constants feed both
 * the list's layout and that height calculation, so the two agree.
 */
#include "scene/RewardPanel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/common/Locale.h"
#include "game/progression/RewardReveal.h"
#include "scene/Layout.h"
#include "scene/ProgressionArt.h"
#include "scene/RewardRowTemplate.h"
#include "scene/Theme.h"

#include <algorithm>

using engine::GameObject;

namespace {

constexpr float kListMaxHeight = 860.0f;
constexpr float kWindowHeight = 1240.0f; // with the list at its tallest
constexpr float kRowSpacing = 12.0f;
constexpr float kListPadding = 6.0f;

// The window is as tall as its rows need, up to the list's full height: one daily reward does not sit
// above an empty card.
class FitRewardWindow : public engine::Behaviour {
  public:
    engine::Ref<RewardReveal> reveal;
    engine::Ref<engine::RectTransform> window;
    engine::Ref<engine::RectTransform> list;

    static float ListHeight(std::size_t rows) {
        // Zero rows count as one, which keeps the gap term from going negative. If rows were 150
        // high, three would need 12 + 450 + 24 = 486, while six would need 972 and be cut to 860,
        // leaving the rest to scrolling.
        const float n = static_cast<float>(std::max<std::size_t>(rows, 1));
        return std::min(kListMaxHeight, 2 * kListPadding + n * kRewardRowHeight + (n - 1) * kRowSpacing);
    }

  protected:
    void LateUpdate() override {
        if (!reveal || !window || !list) return;
        const float height = ListHeight(reveal->rows().size());
        // The window is resized only along with the list. Both start at their tallest, so they
        // agree before the first pass.
        if (list->sizeDelta.y == height) return;
        list->sizeDelta.y = height;
        // Everything but the list takes a fixed 1240 - 860 = 380, so a list of 486 gives a window
        // of 866.
        window->sizeDelta.y = kWindowHeight - kListMaxHeight + height;
    }
};

} // namespace

GameObject* BuildRewardPanel(GameObject* canvas) {
    engine::Resources::RegisterTemplate(RewardReveal::kRowTemplate, [] { return BuildRewardRow(); });
    GameObject* overlay = theme::MakeOverlay(canvas, "RewardPanel", 860, kWindowHeight);
    GameObject* window = overlay->Find("Window");
    auto* reveal = canvas->AddComponent<RewardReveal>();
    reveal->_panel = overlay;
    reveal->_giftSprite = progression_art::kGift;
    reveal->_coinsSprite = progression_art::kCoins;

    layout::Column top(window, {.padding = {.top = 40}, .spacing = 20});
    engine::Text* title = theme::MakeLabel(window, "Title", "", theme::kHeadingSize, theme::kAccent);
    title->bold = true;
    Localize(title, "reward.title");
    top.Add(title, {780, 90});
    engine::ui::ScrollView view = engine::ui::MakeScrollView(window, "List", true);
    // Given the full height first; FitRewardWindow shortens it to suit the rows.
    top.Add(view.root, {kRewardRowWidth + 20, kListMaxHeight});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = kRowSpacing;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->padding.top = kListPadding;
    list->padding.bottom = kListPadding;
    reveal->_content = view.content->gameObject();

    engine::Button* take = theme::MakePrimaryButton(window, "TakeButton");
    Localize(take, "reward.take");
    // Laid out from the bottom edge, so the button keeps its distance from the foot when the
    // window's height changes.
    layout::Column footer(window, {.padding = {.bottom = 46}, .from = layout::Edge::Bottom});
    footer.Add(take, {700, theme::kButtonHeight});
    reveal->_takeButton = take;
    auto* fit = overlay->AddComponent<FitRewardWindow>();
    fit->reveal = reveal;
    fit->window = window->rectTransform();
    fit->list = view.root->rectTransform();
    return overlay;
}
