/*
 * Builds one segment of the rank bar: a root as wide as RankController's segment, the bar images
 * across its middle, and the emblem, texts and prize above and below. The parts and the
 * alternative sprites are handed to a Fragment on the root, which has what it needs to dress the
 * segment for its rank. The half-width bar, both progress bars, the arrow and the no-rank mark
 * start inactive, so a fresh segment shows the plain full bar. The caller owns the result.
 */
#include "scene/RankFragmentTemplate.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/Fragment.h"
#include "game/progression/RankController.h"
#include "scene/Layout.h"
#include "scene/ProgressionArt.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;
namespace art = progression_art;

namespace {

constexpr float kBarY = 0; // the bar runs through the segment's middle

// Pins the bar to the segment's left edge, so full-width bars of neighbouring segments join
// without a gap. A filled bar shows only part of its picture along the width, so progress can be
// drawn without resizing it, and it starts hidden.
Image* Bar(GameObject* parent, const char* name, engine::Sprite sprite, float width, bool filled) {
    Image* bar = ui::MakeImage(parent, name, Color::white(), sprite);
    bar->raycastTarget = false;
    layout::Pin(bar, {0, 0.5f}, {width, 28}, {0, kBarY});
    if (filled) {
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->color = theme::kAccent;
        bar->gameObject()->SetActive(false);
    }
    return bar;
}

} // namespace

std::unique_ptr<GameObject> BuildRankFragment() {
    auto root = GameObject::Create("fragment", true);
    root->rectTransform()->sizeDelta = {RankController::kSegmentWidth, kRankSegmentHeight};
    GameObject* go = root.get();
    auto* f = go->AddComponent<Fragment>();
    const float w = RankController::kSegmentWidth;
    f->_defaultLine = Bar(go, "DefaultLine", art::kBar, w, false);
    // Half the width ends the line at the segment's centre, under the emblem, instead of running
    // on to a next segment. The matching progress bar below has the same length, so a full one
    // ends at the same point.
    f->_lastLine = Bar(go, "LastLine", art::kBar, w / 2, false);
    f->_lastLine->gameObject()->SetActive(false);
    f->_progressLine = Bar(go, "ProgressLine", art::kBarFill, w, true);
    f->_progressLastLine = Bar(go, "ProgressLastLine", art::kBarFill, w / 2, true);
    f->_notPassedSprite = art::kBar;
    f->_passedSprite = art::kBarPassed;

    // Above the bar: the emblem, the name and the threshold; below it the prize and, while climbing, the
    // player's points and percentage.
    f->_rankImage = theme::MakePicture(go, "RankImage");
    // Offsets are measured from the segment's centre to each item's centre, positive upward.
    layout::Pin(f->_rankImage, {0.5f, 0.5f}, {190, 190}, {0, 220});
    f->_rankName = theme::MakeLabel(go, "RankName", "", theme::kSmallSize - 4);
    f->_rankName->bold = true;
    layout::Pin(f->_rankName, {0.5f, 0.5f}, {280, 80}, {0, 90});
    f->_rankPoints = theme::MakeLabel(go, "RankPoints", "", theme::kSmallSize - 6, theme::kTextDim);
    layout::Pin(f->_rankPoints, {0.5f, 0.5f}, {280, 44}, {0, 40});
    f->_arrow = theme::MakePicture(go, "Arrow", art::kArrow)->gameObject();
    // The arrow covers -21 to -91, between the bar's lower edge at -14 and the top of the prize
    // well at -200 + 100 = -100, so it has little room to grow.
    layout::Pin(f->_arrow, {0.5f, 0.5f}, {70, 70}, {0, -56});
    f->_arrow->SetActive(false);
    f->_noRank = theme::MakePicture(go, "NoRank", art::kArrow)->gameObject();
    layout::Pin(f->_noRank, {0, 0.5f}, {54, 54}, {6, -52});
    f->_noRank->SetActive(false);
    Image* prizeWell = ui::MakeImage(go, "PrizeWell", theme::kSurfaceRaised, theme::sprites::kCard);
    prizeWell->raycastTarget = false;
    layout::Pin(prizeWell, {0.5f, 0.5f}, {200, 200}, {0, -200});
    f->_gift = theme::MakePicture(prizeWell->gameObject(), "Gift");
    // An inset of 18 on each side leaves the prize 164 by 164 inside the 200-wide well.
    f->_gift->rectTransform()->Stretch(18, 18, 18, 18);
    // The prize image has no sprite of its own yet; these three are the stock pictures Fragment
    // can give it.
    f->_randomCase = art::kRandomCase;
    f->_gold = art::kCoins;
    f->_giftSprite = art::kGift;
    f->_currentPoints = theme::MakeLabel(go, "CurrentPoints", "", theme::kSmallSize, theme::kAccent);
    f->_currentPoints->bold = true;
    layout::Pin(f->_currentPoints, {0.5f, 0.5f}, {280, 48}, {0, -330});
    f->_currentProgress = theme::MakeLabel(go, "CurrentProgress", "", theme::kSmallSize - 4, theme::kTextDim);
    // The lowest item: it reaches down to -370 - 22 = -392, so the segment has to be at least 784
    // high to contain it.
    layout::Pin(f->_currentProgress, {0.5f, 0.5f}, {280, 44}, {0, -370});
    return root;
}
