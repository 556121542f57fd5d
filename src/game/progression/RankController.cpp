/*
 * Builds the rank strip each time the screen is shown and pays out reached prizes one after
 * another. OnEnable runs Init, which creates the segments, marks the passed and current ones,
 * fills the header and scrolls. CheckReward then picks the first uncollected prize, and InitPrize
 * grants and displays it. TakeReward starts the next check, so several waiting prizes appear in
 * turn.
 */
#include "game/progression/RankController.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/Fragment.h"
#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"

using engine::PlayerPrefs;

namespace {
// Callers keep the result by reference, so the empty list is static and outlives the call when
// there is no database.
const std::vector<Rank>& Ranks(const RankDatabase* db) {
    static const std::vector<Rank> none;
    return db ? db->ranks : none;
}
} // namespace

void RankController::OnEnable() {
    if (_content && _startPos.x * _startPos.x + _startPos.y * _startPos.y < 1e-10f) {
        glm::vec3 p = _content->localPosition();
        _startPos = {p.x, p.y};
    }
    Init();
    InitCountText();
    CheckReward();
}

// Init builds a new set at each showing, so without this the old segments would remain under
// _content beside the new ones. The refs stay in _fragments until Init clears it.
void RankController::OnDisable() {
    for (const auto& fragment : _fragments)
        if (fragment) engine::Destroy(fragment->gameObject());
}

void RankController::Init() {
    _fragments.clear();
    const auto& ranks = Ranks(_rankDatabase);
    int points = Storage::Points();
    // This is a count, so it is also the index of the first rank not yet reached. With thresholds
    // 0, 100 and 300 and 150 points it is 2: the preference stores 1, segment 2 is the current
    // one, and the header shows ranks[1].
    int reached = RankLadder::ReachedCount(ranks, points);
    // Below the first rank nothing is written, since reached - 1 would be -1.
    if (reached > 0) {
        PlayerPrefs::SetInt(BattlePassCore::kRankCurrentKey, reached - 1);
        PlayerPrefs::Save();
    }
    engine::Debug::Log(std::to_string(points) + " " + std::to_string(ranks.size()) + " " +
                       std::to_string(reached));
    int scrollIndex = -1;
    for (std::size_t n = 0; n < ranks.size(); ++n) {
        int i = static_cast<int>(n);
        engine::GameObject* go =
            engine::Resources::Instantiate(kFragmentTemplate, _content ? _content->gameObject() : nullptr);
        Fragment* fragment = go ? go->GetComponent<Fragment>() : nullptr;
        if (!fragment) {
            engine::Debug::LogError(std::string("The template \"") + kFragmentTemplate +
                                    "\" carries no Fragment");
            // This object is not in _fragments yet, so OnDisable would not find it. Segments made
            // before it are listed and get destroyed there.
            if (go) engine::Destroy(go);
            return;
        }
        fragment->Init(ranks[n], i > 0 ? &ranks[n - 1] : nullptr);
        if (i == 0) fragment->InitFirstFragment();
        // When the whole ladder is reached no index equals reached: with 3 ranks it is 3 and the
        // indexes end at 2. The last segment then supplies the header and the scroll target
        // instead.
        if (i == reached) {
            fragment->InitCurrentFragment();
            if (i > 0) ShowHeader(ranks[n - 1]);
        }
        // The flag is true for the highest reached rank alone.
        if (points >= ranks[n].points) fragment->InitPassedFragment(i + 1 == reached);
        if (n + 1 == ranks.size()) {
            fragment->InitLastFragment();
            if (reached == static_cast<int>(ranks.size())) {
                ShowHeader(ranks[n]);
            }
        }
        go->SetName(std::to_string(i));
        if (i == reached || (n + 1 == ranks.size() && reached == static_cast<int>(ranks.size())))
            scrollIndex = i;
        _fragments.emplace_back(fragment);
    }
    // Done after the loop, because ScrollTo rebuilds the layout and needs the whole strip in
    // place. The index is still -1 when the ladder is empty.
    if (scrollIndex >= 0) ScrollTo(scrollIndex);
}

void RankController::ShowHeader(const Rank& rank) {
    // The header's authored caption gives way to the rank's own name.
    if (_rankName)
        if (auto* caption = _rankName->gameObject()->GetComponent<LocalizedText>())
            _rankName->gameObject()->RemoveComponent(caption);
    if (_grad) _grad->sprite = rank.gradSprite;
    if (_rankBg) {
        _rankBg->sprite = rank.sprite;
        _rankBg->enabled = true;
    }
    if (_rankSprite) _rankSprite->sprite = rank.sprite;
    if (_rankName) _rankName->text = RankName(rank);
}

void RankController::ScrollTo(int index) {
    if (!_content) return;
    // The new segments are laid out first, so that the strip's bounds hold the scrolled position.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_content);
    // Measured from _startPos, not from the current place, so repeated calls do not add up. With
    // _startPos.x at 100, index 3 gives 100 - 900 = -800.
    int offset = index * kSegmentWidth;
    glm::vec3 p = _content->localPosition();
    _content->SetLocalPosition({_startPos.x - static_cast<float>(offset), p.y, 0});
}

void RankController::InitCountText() {
    if (!_casesCount) return;
    Localize(_casesCount, "rank.cases_opened", {std::to_string(Storage::CountOfOpenCases())});
}

// When no prize is waiting the panel is left untouched, which ends the chain that TakeReward
// continues.
void RankController::CheckReward() {
    if (const Rank* rank = RankLadder::FirstUncollectedPrize(Ranks(_rankDatabase), Storage::Points()))
        InitPrize(*rank);
}

void RankController::InitPrize(const Rank& rank) {
    // The prize is granted before the panel shows it, so the confirm control pays nothing itself
    // and leaving the screen early does not lose the prize.
    RankLadder::Prize prize = RankLadder::GrantPrize(rank);
    if (_rangName) _rangName->text = RankName(rank);
    if (_rangRewardImage) _rangRewardImage->sprite = rank.sprite;
    const char* caption = nullptr;
    switch (rank.type) {
    case RewardRankType::Gift:
        if (_prizeImage) _prizeImage->sprite = _gift;
        caption = "rank.prize_gift";
        break;
    case RewardRankType::Gold:
        if (_prizeImage) _prizeImage->sprite = _gold;
        caption = "rank.prize_gold";
        break;
    case RewardRankType::RandomCase:
        if (_prizeImage) _prizeImage->sprite = _randomCase;
        caption = "rank.prize_random_case";
        break;
    // The caption stays null for a weapon, so the shared block below, which would set the text and
    // the count panel, is skipped.
    case RewardRankType::Weapon:
        if (_countPanel) _countPanel->SetActive(false);
        if (prize.weapon) {
            if (_prizeImage)
                _prizeImage->sprite =
                    prize.weapon->rankPreviewSprite ? prize.weapon->rankPreviewSprite : prize.weapon->sprite;
            if (_rewardText) {
                // The weapon's own name replaces the translated caption of the other prize kinds.
                if (auto* keeper = _rewardText->gameObject()->GetComponent<LocalizedText>())
                    _rewardText->gameObject()->RemoveComponent(keeper);
                _rewardText->text = WeaponName(*prize.weapon);
            }
        }
        break;
    }
    if (caption) {
        if (_rewardText) Localize(_rewardText, caption);
        // A single item shows no count: a reward of 1 hides the panel, while 5 shows it with "x"
        // and 5.
        bool counted = rank.reward >= 2;
        if (_countPanel) _countPanel->SetActive(counted);
        if (_count && counted) _count->text = "<size=28>x</size>" + std::to_string(rank.reward);
    }
    if (_prizePanel) _prizePanel->SetActive(true);
}

// On an inactive screen nothing is started; a prize still waiting is picked up by CheckReward in
// the next OnEnable.
void RankController::TakeReward() {
    if (isActiveAndEnabled()) StartCoroutine(CheckRewardLater());
}

engine::Coroutine RankController::CheckRewardLater() {
    co_await engine::WaitForSeconds{0.1f};
    CheckReward();
}
