/*
 * Builds the hidden full-screen ad and wires its widgets into an AdScreen component, which the ad
 * network is then given. The pictures and captions come from the case database, read once at build
 * time, so the database must be loaded before this runs. A LanguageFollower renames the captions
 * later, including the one on show. Most of the decorative images and texts have raycastTarget
 * off, which leaves taps to the close button and the root image.
 */
#include "scene/AdPanel.h"

#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/LocalName.h"
#include "game/common/Locale.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdScreen.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

const engine::Sprite kBackdrop = engine::SpriteAt("Sprites/UI/houseAd");
// Upper limit on the cases advertised; the first eight that qualify in database order are taken.
constexpr std::size_t kMaxCreatives = 8;

// A dark pill with a label, for the "AD" mark and the countdown.
Text* Pill(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor,
           glm::vec2 size, glm::vec2 offset) {
    Image* pill = ui::MakeImage(parent, name, Color{0, 0, 0, 0.6f}, theme::sprites::kButtonDark);
    pill->raycastTarget = false;
    pill->rectTransform()->Place(anchor, size, offset);
    // The label is a direct child of the pill, and BuildAdPanel relies on that to find the whole
    // pill from the returned text.
    Text* label = ui::MakeText(pill->gameObject(), "Text", text, theme::kSmallSize, TextAnchor::MiddleCenter,
                               theme::kText);
    label->bold = true;
    label->rectTransform()->Stretch();
    return label;
}

} // namespace

GameObject* BuildAdPanel(GameObject* canvas) {
    Image* root = ui::MakeImage(canvas, "AdPanel", Color::FromHex(0x0b0f1cff));
    GameObject* panel = root->gameObject();
    panel->rectTransform()->Stretch(); // catches every tap: nothing under the ad reacts
    // Made before the other children so that they are drawn over it.
    Image* backdrop = ui::MakeImage(panel, "Backdrop", Color::white(), kBackdrop);
    backdrop->raycastTarget = false;
    backdrop->rectTransform()->Stretch();

    Image* picture = ui::MakeImage(panel, "Picture", Color::white());
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    layout::Pin(picture, {0.5f, 0.5f}, {760, 760}, {0, 160});
    Text* caption =
        ui::MakeText(panel, "Caption", "", theme::kTitleSize, TextAnchor::MiddleCenter, theme::kAccent);
    caption->bold = true;
    caption->raycastTarget = false;
    layout::Pin(caption, {0.5f, 0.5f}, {980, 110}, {0, -300});
    Text* tagline =
        ui::MakeText(panel, "Tagline", "", theme::kBodySize, TextAnchor::MiddleCenter, theme::kText);
    layout::Pin(tagline, {0.5f, 0.5f}, {960, 120}, {0, -410});
    Localize(tagline, "ad.tagline");

    Localize(Pill(panel, "AdMark", "", {0, 1}, {170, 70}, {135, -90}), "ad.mark");
    // The "5" is only a starting text; AdScreen receives this label as its countdown.
    Text* countdown = Pill(panel, "Timer", "5", {0, 1}, {110, 110}, {300, -90});
    countdown->fontSize = theme::kHeadingSize;
    engine::Button* close = theme::MakeIconButton(panel, "CloseButton", theme::sprites::kIconClose);
    layout::Pin(close, {1, 1}, {theme::kIconButtonSize, theme::kIconButtonSize}, {100, 90});

    GameObject* hint = ui::MakeObject(panel, "RewardHint");
    layout::Pin(hint, {0.5f, 0}, {960, 150}, {0, 200});
    Image* hintPlate = ui::MakeImage(hint, "Plate", Color{0, 0, 0, 0.55f}, theme::sprites::kButtonDark);
    hintPlate->raycastTarget = false;
    hintPlate->rectTransform()->Stretch();
    Image* gift = ui::MakeImage(hint, "Icon", Color::white(), theme::sprites::kIconGift);
    gift->raycastTarget = false;
    gift->preserveAspect = true;
    layout::Pin(gift, {0, 0.5f}, {110, 110}, {80, 0});
    Text* hintText = ui::MakeText(hint, "Text", "", theme::kBodySize, TextAnchor::MiddleLeft, theme::kText);
    hintText->rectTransform()->Stretch(200, 0, 30, 0);
    Localize(hintText, "ad.reward_hint");

    // Takes the same place and size as the reward hint, so the two are meant to be shown in turn;
    // this one starts hidden.
    GameObject* done = ui::MakeObject(panel, "RewardDone");
    layout::Pin(done, {0.5f, 0}, {960, 150}, {0, 200});
    Image* donePlate = ui::MakeImage(done, "Plate", theme::kSuccess, theme::sprites::kButtonSecondary);
    donePlate->raycastTarget = false;
    donePlate->rectTransform()->Stretch();
    Text* doneText =
        ui::MakeText(done, "Text", "", theme::kBodySize, TextAnchor::MiddleCenter, theme::kTextOnAccent);
    doneText->bold = true;
    doneText->rectTransform()->Stretch();
    Localize(doneText, "ad.reward_done");
    done->SetActive(false);

    auto* screen = panel->AddComponent<platform::AdScreen>();
    screen->_picture = picture;
    screen->_caption = caption;
    screen->_countdown = countdown;
    // The pill around the label, so hiding the timer takes its dark plate along with the digits.
    screen->_timer = countdown->gameObject()->parent();
    screen->_closeButton = close;
    screen->_rewardHint = hint;
    screen->_rewardDone = done;
    // The house ads show the game's own priced cases, named in the player's language.
    std::vector<std::string> advertised; // their ids
    for (const Case& c : DataBaseHandler::CaseDatabase().cases) {
        // Cases that are free, have no picture or are marked isBpCase are left out. If none
        // qualifies, the lists stay empty.
        if (c.price <= 0 || !c.sprite || c.isBpCase) continue;
        // The three lists grow together, so one index means the same case in all of them; the
        // language refresh below depends on it.
        advertised.push_back(c.caseId);
        screen->_creatives.push_back(c.sprite);
        screen->_captions.push_back(CaseName(c));
        if (screen->_creatives.size() == kMaxCreatives) break;
    }
    engine::Ref<platform::AdScreen> screenRef(screen);
    // Runs apart from this function, so it holds a checked reference to the screen and its own
    // copy of the ids. Ids rather than Case pointers are kept, and each case is looked up again.
    panel->AddComponent<LanguageFollower>()->refresh = [screenRef, advertised] {
        if (!screenRef) return;
        for (std::size_t i = 0; i < advertised.size() && i < screenRef->_captions.size(); ++i) {
            const Case* c = FindCase(advertised[i]);
            // A case that can no longer be found keeps its old caption.
            if (!c) continue;
            std::string name = CaseName(*c);
            // The shown caption is recognised by its old name, so this comparison must come before
            // the stored name is overwritten. If the third case is on show, only index 2 matches
            // and changes the visible text. The name is also moved away on the next line, so it
            // has to be copied here first.
            if (screenRef->_caption && screenRef->_caption->text == screenRef->_captions[i])
                screenRef->_caption->text = name;
            screenRef->_captions[i] = std::move(name);
        }
    };
    // Attached only after the widgets and lists are filled in, so the network never receives a
    // half-built screen.
    platform::AdNetwork::Current().AttachScreen(screen);
    panel->SetActive(false);
    return panel;
}
