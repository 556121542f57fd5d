#include "scene/RewardPanel.h"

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

using engine::GameObject;

GameObject* BuildRewardPanel(GameObject* canvas) {
    engine::Resources::RegisterTemplate(RewardReveal::kRowTemplate, [] { return BuildRewardRow(); });
    GameObject* overlay = theme::MakeOverlay(canvas, "RewardPanel", 860, 1240);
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
    top.Add(view.root, {kRewardRowWidth + 20, 860});
    auto* list = view.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 12;
    list->childAlignment = engine::TextAnchor::UpperCenter;
    list->padding.top = 6;
    list->padding.bottom = 6;
    reveal->_content = view.content->gameObject();

    engine::Button* take = theme::MakePrimaryButton(window, "TakeButton");
    Localize(take, "reward.take");
    layout::Column footer(window, {.padding = {.bottom = 46}, .from = layout::Edge::Bottom});
    footer.Add(take, {700, theme::kButtonHeight});
    reveal->_takeButton = take;
    return overlay;
}
