/*
 * Builds the ad-gift page: two prize cards with their chances, and a button handed to a
 * PresentAdsButton component. The same two weapon ids go to the cards and to the component, and
 * the chances on the cards come from the component's own constant, so what is shown stays in step
 * with what the component is given. The widgets are created first and placed at the end by one
 * column, shifted to stand beside the tabs.
 */
#include "scene/PresentAdsPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/data/DataBaseHandler.h"
#include "game/services/PresentAdsButton.h"
#include "game/ui/PanelController.h"
#include "scene/Layout.h"
#include "scene/ProfilePanel.h"
#include "scene/Theme.h"

using engine::GameObject;
using engine::Text;
namespace ui = engine::ui;

namespace {

// The prizes as set on the button: a rare rifle most of the time, a legendary one now and then.
constexpr int kFirstPrize = 10;
constexpr int kSecondPrize = 16;

// Returns the first weapon with this id in database order, or null when there is none; callers
// test for that.
const Weapon* WeaponOf(int id) {
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (w.id == id) return &w;
    return nullptr;
}

// One prize: its picture, its name and its chance.
GameObject* BuildPrize(GameObject* parent, const char* name, int weaponId, int chance) {
    engine::Image* card = theme::MakeCard(parent, name);
    GameObject* box = card->gameObject();
    engine::Image* picture = ui::MakeImage(box, "Image");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Text* title = theme::MakeLabel(box, "Name", "", theme::kSmallSize);
    title->bold = true;
    Text* odds = theme::MakeLabel(box, "Chance", "", theme::kSmallSize);
    odds->color = theme::kAccent;
    Localize(odds, "present_ads.chance", {std::to_string(chance)});
    // With an unknown id the card keeps an empty picture and name, and the chance still shows.
    if (const Weapon* w = WeaponOf(weaponId)) {
        picture->sprite = w->sprite;
        engine::Ref<Text> titleRef(title);
        // The title is created empty and gets its text from this callback. It keeps the weapon's
        // id and looks the weapon up again on each run rather than holding a pointer into the
        // database.
        title->gameObject()->AddComponent<LanguageFollower>()->refresh = [titleRef, weaponId] {
            if (titleRef)
                if (const Weapon* prize = WeaponOf(weaponId)) titleRef->text = WeaponName(*prize);
        };
    }
    layout::Column column(box, {.padding = {.top = 24}, .spacing = 12});
    column.Add(picture, {360, 220});
    column.Add(title, {400, 90});
    column.Add(odds, {400, 50});
    return box;
}

} // namespace

GameObject* BuildPresentAdsPanel(GameObject* canvas) {
    GameObject* panel = theme::MakePanel(canvas, "PresentAdsPanel", "");
    Localize(theme::PanelTitle(panel), "present_ads.title");
    theme::MakeBackButton(panel)->onClick.AddListener([] {
        if (PanelController::instance) PanelController::instance->OpenInventoryPanel();
    });

    engine::Image* icon = ui::MakeImage(panel, "Icon", engine::Color::white(), theme::sprites::kIconGift);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* subtitle = theme::MakeLabel(panel, "Subtitle", "", theme::kBodySize);
    subtitle->color = theme::kTextDim;
    Localize(subtitle, "present_ads.subtitle");

    GameObject* card = ui::MakeObject(panel, "Card");
    // The paddings, prizes and gap add up to 10 + 430 + 20 + 430 + 10 = 900, the width the card
    // gets in the page column below.
    layout::Row prizes(layout::Edge::Top, 0, 420, {.padding = {.left = 10, .right = 10}, .spacing = 20});
    prizes.Add(BuildPrize(card, "FirstPrize", kFirstPrize, PresentAds::PresentAdsButton::kFirstChance),
               {430, 420});
    // The second chance is the remainder, so the two add up to 100.
    prizes.AddRight(
        BuildPrize(card, "SecondPrize", kSecondPrize, 100 - PresentAds::PresentAdsButton::kFirstChance),
        {430, 420});

    engine::Button* watch = theme::MakePrimaryButton(panel, "Button");
    Localize(watch, "present_ads.watch");
    theme::WaitForRewardedAd(watch);
    auto* button = panel->AddComponent<PresentAds::PresentAdsButton>();
    button->first = kFirstPrize;
    button->second = kSecondPrize;
    button->button = watch;

    // The page beside the main menu's tab column.
    BuildLeftTabs(panel, Common::LeftButtonType::PresentAds);
    // The free area starts at the tab column's right edge, so its centre lies half a column width
    // to the right of the panel's centre.
    constexpr float kBeside = LeftTabsPlace::kWidth / 2;
    layout::Column page(panel, {.padding = {.top = theme::kTopBarHeight + 60}, .spacing = 40});
    page.Add(icon, {260, 260}, layout::Align::Center, kBeside);
    page.Add(subtitle, {860, 110}, layout::Align::Center, kBeside);
    page.Add(card, {900, 420}, layout::Align::Center, kBeside);
    page.Space(30);
    page.Add(watch, {700, theme::kButtonHeight}, layout::Align::Center, kBeside);
    return panel;
}
