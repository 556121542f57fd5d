/*
 * Takes a container from the player's choice to its result. SetNextCase says what is opened,
 * OnEnable gathers the cells and puts the strip in place, and OpenCase rolls the cells, works out
 * where the spin will stop and saves that drop before the strip moves. Complete runs when the
 * movement ends, or at once if there is none, and hands the drops to the result screens. CellAt
 * links the two ends: it is asked with the coming shift before the spin and with 0 after it, so
 * both look for the same winner.
 */
#include "game/opening/CaseOpenController.h"
#include "game/common/Counter.h"
#include "game/common/LocalName.h"
#include "game/common/TypeBack.h"
#include "game/opening/PendingOpening.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/Settings.h"
#include "game/common/SoundContoller.h"
#include "game/common/SpinPace.h"
#include "game/customization/WeaponTextures.h"
#include "game/data/CatalogueLookup.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/CaseItem.h"
#include "game/opening/DropResult.h"
#include "game/opening/DropTable.h"
#include "game/opening/OpeningRecap.h"
#include "game/opening/PreviewController.h"
#include "game/opening/RollSource.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "platform/analytics/Analytics.h"
#include "platform/games/GamesService.h"
#include "platform/settings/BuildSettings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Engine vector equality: the squared distance is below 1e-10.
bool IsZero(glm::vec2 v) {
    // Callers read a zero vector as a place not recorded yet; a length under 0.00001 counts as
    // zero.
    return v.x * v.x + v.y * v.y < 1e-10f;
}

void AddToCounter(const std::string& key) {
    CountUpPref(key);
}

// Leaderboard results are ignored: the next opening reports newer totals anyway.
void ReportScore(const std::string& leaderboardId, std::int64_t score) {
    platform::GamesService::Current().ReportScore(score, leaderboardId, {});
}

// How the log names what is opened: fragments are opened as a skin creation.
const char* TypeName(SimulatorType type) {
    return type == SimulatorType::Fragment ? "skin creation" : SimulatorWord(type);
}

} // namespace

void CaseOpenController::SetNextCase(SimulatorType type, const std::string& caseId,
                                     const std::vector<int>& storageIds) {
    _simulatorType = type;
    _caseId = caseId;
    _storageIds = storageIds;
    _openCount = 1;
}

int CaseOpenController::MaxOpenCount() const {
    // Several ids are used up together by one opening, so only a single id can be multiplied. With
    // 3 more entries like it the answer is 1 + 3 = 4, unless kMaxOpenCount is lower.
    if (_simulatorType == SimulatorType::Fragment || _storageIds.size() != 1) return 1;
    return std::min(kMaxOpenCount, 1 + static_cast<int>(MoreEntries(kMaxOpenCount).size()));
}

// Lists up to count other storage entries with the type and item of the first chosen one, in
// storage order. The chosen ids are left out so that no entry is used twice. If the first one is
// no longer stored, the list is empty.
std::vector<int> CaseOpenController::MoreEntries(int count) const {
    std::vector<int> more;
    if (count <= 0 || _storageIds.empty()) return more;
    const auto& items = Storage::GetStorage().storageItems;
    auto first = std::find_if(items.begin(), items.end(),
                              [&](const StorageItem& e) { return e.storageId == _storageIds.front(); });
    if (first == items.end()) return more;
    for (const StorageItem& e : items) {
        if (static_cast<int>(more.size()) >= count) break;
        if (e.itemType != first->itemType || e.itemId != first->itemId) continue;
        if (std::find(_storageIds.begin(), _storageIds.end(), e.storageId) != _storageIds.end()) continue;
        more.push_back(e.storageId);
    }
    return more;
}

void CaseOpenController::SetOpenCount(int count) {
    _openCount = std::clamp(count, 1, MaxOpenCount());
    ShowCount();
}

void CaseOpenController::ShowCount() {
    const int most = MaxOpenCount();
    if (_countRow) _countRow->SetActive(most >= 2);
    if (_countText) _countText->text = Tr("opening.count", {std::to_string(_openCount)});
    const bool idle = !IsSpinning();
    if (_lessButton) _lessButton->SetInteractable(idle && _openCount > 1);
    if (_moreButton) _moreButton->SetInteractable(idle && _openCount < most);
}

void CaseOpenController::OnEnable() {
    // Both lists are rebuilt together and stay parallel: index i means the same cell in each,
    // which CellAt relies on.
    _caseItems.clear();
    _caseItemsTransform.clear();
    if (_casePanel) {
        for (CaseItem* cell : _casePanel->gameObject()->GetComponentsInChildren<CaseItem>()) {
            _caseItems.push_back(cell);
            _caseItemsTransform.push_back(cell->transform());
        }
    } else {
        engine::Debug::LogError("CaseOpenController: the screen has no strip; nothing can be opened");
    }

    // Init previews the strip, so it has to come after the cells are gathered.
    if (_InitOnAwake) Init();

    if (_casePanel) {
        glm::vec3 at = _casePanel->position();
        // The first enable records where the strip rests; later ones put it back there, since a
        // spin leaves it moved.
        if (IsZero(_startPos))
            _startPos = {at.x, at.y};
        else
            _casePanel->SetPosition({_startPos.x, _startPos.y, 0.0f});
    }

    if (SoundContoller::instance) SoundContoller::instance->OpenCase();

    _countBox = engine::PlayerPrefs::GetInt(Storage::kCountKey, 0);
    _totalEarned = engine::PlayerPrefs::GetFloat(kTotalEarnedKey, 0.0f);
    // Storage may hold fewer matching entries than when the count was chosen.
    _openCount = std::clamp(_openCount, 1, MaxOpenCount());
    ShowCount();
}

void CaseOpenController::OnDisable() {
    ShowSkip(false);
    for (CaseItem* cell : _caseItems)
        if (cell) cell->Clear();
}

void CaseOpenController::SkipSpin() {
    // The drop is settled before the strip moves, so a skip only shortens the wait.
    if (!spin_.IsPlaying()) return;
    engine::Debug::Log("The spin is cut short");
    spin_.Kill(true);
}

void CaseOpenController::ShowSkip(bool shown) {
    for (engine::Button* button : {_skipButton.Get(), _stripSkip.Get()})
        if (button) button->gameObject()->SetActive(shown);
}

void CaseOpenController::Init() {
    if (_openCaseButton) {
        if (auto* label = _openCaseButton->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            if (_simulatorType == SimulatorType::Fragment)
                label->text = Tr("opening.create");
            else
                label->text = Tr("opening.open");
        }
    }
    engine::Time::timeScale = 1.0f;
    if (_previewController) _previewController->InitCase(_caseId, _simulatorType);
    ShowHeader();
    PreviewStrip();
}

void CaseOpenController::PreviewStrip() {
    const auto& weapons = DataBaseHandler::WeaponDatabase().weapons;
    const auto& rarities = DataBaseHandler::RarityDatabase().rarities;
    auto table = [&] {
        switch (_simulatorType) {
        case SimulatorType::Fragment:
            return DropTable::ForSkinCreation(_caseId, weapons, rarities);
        case SimulatorType::Box:
            return DropTable::ForBox(_caseId, weapons, rarities);
        case SimulatorType::Gift:
            return DropTable::ForGifts(DataBaseHandler::GiftDatabase().gifts, rarities);
        case SimulatorType::Case:
            break;
        }
        // Fragment cases have a drop kind of their own; InitCase makes the same distinction for
        // the real roll.
        DropKind kind = DropTable::IsFragmentCase(_caseId, weapons) ? DropKind::FragmentCase : DropKind::Case;
        return DropTable::ForCase(_caseId, kind, weapons, rarities);
    }();
    // Its own sequence, the same for a container each time: the roll on Open draws what it always drew.
    LookRollSource look(std::hash<std::string>{}(_caseId) ^ static_cast<std::uint64_t>(_simulatorType));
    for (CaseItem* cell : _caseItems)
        if (cell) cell->Preview(table, look);
}

void CaseOpenController::ShowHeader() {
    switch (_simulatorType) {
    case SimulatorType::Case:
        if (const Case* found = FindCase(_caseId)) ShowCollection(found->collectionId);
        break;
    case SimulatorType::Box:
        if (const Box* found = FindBox(_caseId)) ShowCollection(found->collectionId);
        break;
    case SimulatorType::Gift:
        // A gift opening has no case or box record to take a collection from, so a fixed one heads
        // it.
        if (!DataBaseHandler::GiftDatabase().gifts.empty()) ShowCollection("NAM");
        break;
    case SimulatorType::Fragment: {
        engine::Debug::Log("CASE ID " + _caseId);
        const Weapon* fragment = FindWeapon(_caseId);
        const Rarity* tier = fragment ? FindRarity(fragment->rarityCaseId) : nullptr;
        if (!tier) break;
        if (_collectionLogo) _collectionLogo->gameObject()->SetActive(false);
        if (_collectionName) _collectionName->text = Tr("opening.skin_creation", {TierName(*tier)});
        break;
    }
    }
}

void CaseOpenController::ShowCollection(const std::string& collectionId) {
    const Collection* collection = FindCollection(collectionId);
    if (!collection) return;
    if (_collectionLogo) {
        _collectionLogo->sprite = collection->collectionLogoSprite;
        // A skin creation hides the logo, so a collection has to show it again.
        _collectionLogo->gameObject()->SetActive(true);
    }
    if (_collectionName) _collectionName->text = CollectionName(*collection);
}

// The order of steps matters. Cells roll before anything is counted, the stop is computed before
// the save so that the drop can be part of it, and the strip moves last. From the save on, the
// outcome no longer depends on the animation being watched to its end.
void CaseOpenController::OpenCase() {
    if (IsSpinning()) {
        engine::Debug::LogWarning("CaseOpenController: Open while the strip is still spinning is ignored");
        return;
    }
    if (_openCaseButton) _openCaseButton->SetInteractable(false);
    if (_lessButton) _lessButton->SetInteractable(false);
    if (_moreButton) _moreButton->SetInteractable(false);

    // Cells roll first: a container that nothing can come out of is neither counted nor used up.
    if (!FillStrip()) {
        engine::Debug::LogError(std::string("CaseOpenController: the ") + TypeName(_simulatorType) + " \"" +
                                _caseId + "\" has nothing that can drop; it stays in the inventory");
        SetButtons(true);
        ShowCount();
        return;
    }

    const int count = std::clamp(_openCount, 1, MaxOpenCount());
    // One commit for the tap; a spin that is not shown ends within it, so its drop joins that commit too.
    Storage::Batch tap;
    CountOpening();
    // The spin is drawn before anything is saved, so that the save can record what it will stop on.
    float target = 0;
    float shift = DrawSpin(target);

    // Copies are taken while the entries are still in storage, because GiveBack needs their type
    // and item after they have been removed. An id that is not found adds nothing.
    consumed_.clear();
    for (int storageId : _storageIds) {
        for (const StorageItem& entry : Storage::GetStorage().storageItems) {
            if (entry.storageId != storageId) continue;
            consumed_.push_back(entry);
            break;
        }
    }
    // Complete chooses its path by this list, so nothing from an earlier opening may remain in it.
    bulkDrops_.clear();
    if (count > 1) {
        // Each further container rolls its strip and its spin as an opening of its own would, in turn, so the
        // drops are those of as many single openings; the strip then shows the last one's.
        std::vector<int> used;
        if (auto first = _casePanel ? DropOf(CellAt(shift)) : std::nullopt) {
            bulkDrops_.push_back(*first);
            used = _storageIds;
        }
        // For a count of 3 this loop runs twice, on the two entries MoreEntries finds. Each round
        // overwrites the cells, so DropOf must copy the drop out before the next one. DrawSpin
        // returns the strip to its starting place each time, which keeps the shifts comparable.
        for (int storageId : MoreEntries(count - 1)) {
            FillStrip();
            CountOpening();
            shift = DrawSpin(target);
            std::optional<PendingOpening::Drop> drop = _casePanel ? DropOf(CellAt(shift)) : std::nullopt;
            if (!drop) continue; // nothing under the marker: that container stays
            bulkDrops_.push_back(*drop);
            used.push_back(storageId);
        }
        if (!bulkDrops_.empty()) {
            // A count above 1 requires a single chosen id, so used and bulkDrops_ match one to
            // one: an entry leaves only if it gave a drop.
            PendingOpening::Begin(used, bulkDrops_);
        } else {
            // Nothing under the marker at all: the spin's end gives the first container back.
            Storage::Batch batch;
            Storage::RemoveItems(_storageIds);
            Storage::Save();
        }
    } else if (std::optional<PendingOpening::Drop> drop = _casePanel ? DropOf(CellAt(shift)) : std::nullopt) {
        // The used entries leave, and the count, the points and the drop to come are kept, in one save.
        PendingOpening::Begin(_storageIds, *drop);
        // The result screen shows the drop when the spin ends: its pictures are decoded during the spin.
        if (const Weapon* weapon = CellAt(shift)->Weapon())
            WeaponCustomization::PrefetchWeaponPictures(*weapon);
    } else {
        // The spin will stop on nothing. The entries leave all the same, and Complete returns them
        // through GiveBack.
        Storage::Batch batch;
        Storage::RemoveItems(_storageIds);
        Storage::Save();
    }

    if (!_casePanel) {
        // With no strip there is nothing to stop under the marker.
        Complete();
        return;
    }
    // The full duration was drawn above at every pace, so the random sequence and the stop never depend on
    // it.
    float slide = PacedSpinDuration(lastDuration_, Settings::Pace());
    // With no slide the strip jumps straight to the target, because Complete looks for the winner
    // at the strip's actual position.
    if (slide <= 0.0f) {
        glm::vec3 at = _casePanel->position();
        _casePanel->SetPosition({target, at.y, at.z});
        Complete();
        return;
    }
    spin_ = engine::Tweens::MoveX(_casePanel.Get(), target, slide).SetLink(this).OnComplete([this] {
        ShowSkip(false);
        Complete();
    });
    ShowSkip(true);

    // Locked only when a spin has started. The early returns above have already run Complete,
    // which unlocks this button, and nothing would unlock it again after them.
    if (_exitButton) _exitButton->SetInteractable(false);
}

void CaseOpenController::CountOpening() {
    _countBox = CountUp(_countBox);
    Storage::AddCountCases(1);
    platform::Analytics::Current().LogEvent("OpenBox" + std::to_string(_countBox));
    ReportScore(platform::BuildSettings::Current().leaderboardTotalOpenedCases, _countBox);
    engine::PlayerPrefs::SetInt(Storage::kCountKey, _countBox);
    if (SoundContoller::instance) SoundContoller::instance->Click();

    // Three cases or skin creations add 30 points and three boxes 15; gifts raise their counters
    // but give no points.
    switch (_simulatorType) {
    case SimulatorType::Fragment:
    case SimulatorType::Case:
        AddToCounter(BattlePassCore::DailyCasesTag());
        AddToCounter(BattlePassCore::CasesTag());
        Storage::AddPoints(10);
        break;
    case SimulatorType::Box:
        AddToCounter(BattlePassCore::DailyBoxesTag());
        AddToCounter(BattlePassCore::BoxesTag());
        Storage::AddPoints(5);
        break;
    case SimulatorType::Gift:
        AddToCounter(BattlePassCore::DailyGiftTag());
        AddToCounter(BattlePassCore::GiftTag());
        break;
    }
}

// Puts the strip back where its first spin began, draws a random duration and derives the stop
// from it. The strip does not travel yet: target receives the final x, and the result is the
// distance to it. Each call uses up one random number, so a bulk opening of 3 draws three
// durations.
float CaseOpenController::DrawSpin(float& target) {
    if (!_casePanel) return 0;
    glm::vec3 at = _casePanel->position();
    if (IsZero(_prevPos))
        _prevPos = {at.x, at.y};
    else
        _casePanel->SetPosition({_prevPos.x, _prevPos.y, 0.0f});
    lastDuration_ = engine::Random::Range(_minTime, _maxTime);
    float x = _casePanel->position().x;
    target = SpinTarget(x, lastDuration_);
    // With the strip at x = 2 and a target of -30 the shift is -32, so a cell now at x = 33 would
    // end at 1.
    return target - x;
}

// Finds the cell that will be nearest the marker once the strip has moved by shift. Squared
// distances are enough for comparing: with the marker at 0 and a shift of -32, cells at 30 and 33
// score 4 and 1, so the second wins. On a tie the earlier cell stays. Without a marker or cells
// the result is null.
CaseItem* CaseOpenController::CellAt(float shift) const {
    if (!_center || _caseItemsTransform.empty()) return nullptr;
    glm::vec3 marker = _center->position();
    std::size_t best = 0;
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < _caseItemsTransform.size(); ++i) {
        glm::vec3 delta = _caseItemsTransform[i]->position() + glm::vec3(shift, 0.0f, 0.0f) - marker;
        float distance = glm::dot(delta, delta);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // The winner is looked up by id, so if cells share one, the first in the list is returned.
    int id = _caseItems[best]->id;
    for (CaseItem* cell : _caseItems)
        if (cell->id == id) return cell;
    return nullptr;
}

std::optional<PendingOpening::Drop> CaseOpenController::DropOf(const CaseItem* cell) const {
    if (!cell) return std::nullopt;
    // Clearing a cell leaves its gift in place, so the type being opened decides which record
    // counts, not whichever pointer is set.
    if (_simulatorType != SimulatorType::Gift) {
        const Weapon* weapon = cell->Weapon();
        if (!weapon) return std::nullopt;
        PendingOpening::Drop drop = PendingOpening::FromWeapon(*weapon);
        drop.container = DropHistory::ContainerText(_simulatorType, _caseId);
        return drop;
    }
    const Gift* gift = cell->Gift();
    if (!gift) return std::nullopt;
    const auto& gifts = DataBaseHandler::GiftDatabase().gifts;
    // The gift is matched by address, not by content, so two equal entries keep separate indexes.
    // It stays -1 if the record is not in this list.
    int index = -1;
    for (std::size_t i = 0; i < gifts.size(); ++i)
        if (&gifts[i] == gift) index = static_cast<int>(i);
    PendingOpening::Drop drop = PendingOpening::FromGift(*gift, index);
    drop.container = DropHistory::ContainerText(_simulatorType, _caseId);
    return drop;
}

// Rolls every cell anew and tells whether at least one got a drop. That does not promise one under
// the marker, so callers still check DropOf.
bool CaseOpenController::FillStrip() {
    switch (_simulatorType) {
    case SimulatorType::Fragment:
        InitFragment();
        break;
    case SimulatorType::Case:
        InitCase();
        break;
    case SimulatorType::Box:
        InitBox();
        break;
    case SimulatorType::Gift:
        InitGift();
        break;
    }
    for (CaseItem* cell : _caseItems)
        if (cell && cell->HasDrop()) return true;
    return false;
}

void CaseOpenController::InitCase() {
    const auto& weapons = DataBaseHandler::WeaponDatabase();
    SimulatorType type = SimulatorType::Case;
    // A single fragment among the case's weapons makes the whole strip roll as a fragment case.
    for (const Weapon& weapon : weapons.weapons)
        if (weapon.caseId == _caseId && weapon.isFragment) type = SimulatorType::Fragment;
    for (CaseItem* cell : _caseItems)
        cell->InitCase(_caseId, type, weapons, DataBaseHandler::RarityDatabase());
}

void CaseOpenController::InitBox() {
    for (CaseItem* cell : _caseItems)
        cell->InitCase(_caseId, SimulatorType::Box, DataBaseHandler::WeaponDatabase(),
                       DataBaseHandler::RarityDatabase());
}

void CaseOpenController::InitGift() {
    for (CaseItem* cell : _caseItems)
        cell->InitGift(DataBaseHandler::GiftDatabase(), DataBaseHandler::RarityDatabase());
}

void CaseOpenController::InitFragment() {
    for (CaseItem* cell : _caseItems)
        cell->InitFragment(_caseId, SimulatorType::Fragment, DataBaseHandler::WeaponDatabase(),
                           DataBaseHandler::RarityDatabase());
}

// Ends an opening in one of three ways: a bulk opening goes to its recap, a single drop is
// finished and shown, and an empty winner has its entries given back. The bulk check comes first
// because the strip then shows only the last container's roll.
void CaseOpenController::Complete() {
    if (!bulkDrops_.empty()) {
        CompleteBulk();
        return;
    }
    CaseItem* winner = CellAt(0.0f);
    if (_openCaseButton) _openCaseButton->SetInteractable(true);

    // The hub hides this screen (which clears the cells) while the rest runs, so keep the records.
    const Weapon* weapon = winner && _simulatorType != SimulatorType::Gift ? winner->Weapon() : nullptr;
    const Gift* gift = winner && _simulatorType == SimulatorType::Gift ? winner->Gift() : nullptr;
    std::optional<PendingOpening::Drop> drop = DropOf(winner);
    if (!drop) {
        engine::Debug::LogError("CaseOpenController: the spin stopped on a cell with nothing in it; "
                                "what it used is given back");
        GiveBack();
    } else if (weapon) {
        // Only a weapon with a price changes the total. The score is a whole number, so 12.75 is
        // reported as 12.
        if (weapon->price > 0) {
            _totalEarned += weapon->price;
            ReportScore(platform::BuildSettings::Current().leaderboardTotalEarnedCoins,
                        static_cast<std::int64_t>(_totalEarned));
        }
        // Kept before the inventory shows under the inspect screen, so its grid lists the drop at once.
        int entry = PendingOpening::Finish(*drop);
        if (Navigation* hub = Navigation::Current()) hub->OpenInspectWeapon(*weapon, 0, TypeBack::Inventory);
        if (DropResult* result = _inspectResult.Get())
            result->Show(weapon, DisplayTier(*weapon), entry, DropResult::Source{_simulatorType, _caseId});
    } else {
        // A drop without a weapon comes from a gift opening, and DropOf has already required the
        // gift there, so the pointer is not null.
        int entry = PendingOpening::Finish(*drop);
        if (Navigation* hub = Navigation::Current()) hub->OpenWinGiftPanel(*gift);
        // A gift can contain a weapon; the result then shows that weapon and its tier in place of
        // the gift's.
        const Weapon* content = gift->itemType == ItemType::Weapon ? FindWeapon(gift->itemId) : nullptr;
        if (DropResult* result = _giftResult.Get())
            result->Show(content, content ? DisplayTier(*content) : GiftTier(*gift), entry,
                         DropResult::Source{_simulatorType, _caseId});
    }
    consumed_.clear();

    if (_exitButton) _exitButton->SetInteractable(true);
}

void CaseOpenController::CompleteBulk() {
    // The list is moved out and emptied before anything else runs, so a later Complete does not
    // take the bulk path again. The clear is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<PendingOpening::Drop> drops = std::move(bulkDrops_);
    bulkDrops_.clear();
    consumed_.clear();
    for (const PendingOpening::Drop& d : drops)
        _totalEarned += d.earned;
    ReportScore(platform::BuildSettings::Current().leaderboardTotalEarnedCoins,
                static_cast<std::int64_t>(_totalEarned));
    PendingOpening::Finish(drops);
    SetButtons(true);
    // Once the entry SetNextCase named has left storage, MoreEntries finds nothing and the limit
    // falls to 1. The count follows it, and ShowCount hides the row.
    _openCount = std::clamp(_openCount, 1, MaxOpenCount());
    ShowCount();
    if (_recap) _recap->Show(drops);
}

// Adds back what consumed_ remembers, by type and item. Deleting the pending record in the same
// batch keeps a returned container from also having a drop waiting.
void CaseOpenController::GiveBack() {
    Storage::Batch batch;
    for (const StorageItem& entry : consumed_)
        Storage::AddItem(entry.itemType, entry.itemId);
    engine::PlayerPrefs::DeleteKey(PendingOpening::kKey);
    Storage::Save();
}

// The count buttons are not included: they depend on the count and its limit, so callers run
// ShowCount as well.
void CaseOpenController::SetButtons(bool interactable) {
    if (_openCaseButton) _openCaseButton->SetInteractable(interactable);
    if (_exitButton) _exitButton->SetInteractable(interactable);
}
