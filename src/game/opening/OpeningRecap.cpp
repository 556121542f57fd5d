/*
 * Fills the recap panel after a bulk opening and starts another round from it. Show sorts the
 * drops into shown_, makes a tile for each and sets the buttons from what storage still holds.
 * shown_ outlives the tiles: hiding the panel destroys them through OnDisable and Clear, while
 * AgainCount goes on reading the size of the last round from shown_.
 */
#include "game/opening/OpeningRecap.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/opening/CaseOpenController.h"
#include "game/opening/DropResult.h"
#include "game/opening/RecapItem.h"
#include "game/storage/Storage.h"

#include <algorithm>

std::vector<PendingOpening::Drop> OpeningRecap::BestFirst(std::vector<PendingOpening::Drop> drops) {
    // A stable sort is needed to keep ties in drop order: values 2, 5, 2 become 5, then the first
    // 2, then the second.
    std::stable_sort(
        drops.begin(), drops.end(),
        [](const PendingOpening::Drop& a, const PendingOpening::Drop& b) { return a.value > b.value; });
    return drops;
}

void OpeningRecap::Show(const std::vector<PendingOpening::Drop>& drops) {
    Clear();
    shown_ = BestFirst(drops);
    float total = 0;
    for (const PendingOpening::Drop& d : shown_) {
        total += d.value;
        engine::GameObject* go = engine::Resources::Instantiate(kTemplate, _content.Get());
        if (!go) break;
        if (auto* tile = go->GetComponent<RecapItem>()) {
            tile->Set(d);
            tiles_.emplace_back(tile);
        }
    }
    if (_title) Localize(_title.Get(), "recap.title", {std::to_string(shown_.size())});
    if (_total) Localize(_total.Get(), "recap.total", {NumberFormat::Format(total, "0.##")});
    const int owned = Owned();
    // After a round of five with three left, both buttons show and the second offers three. With
    // one left only the single button shows, as the second needs at least two.
    if (_openOneButton) _openOneButton->gameObject()->SetActive(owned >= 1);
    if (_openAgainButton) {
        _openAgainButton->gameObject()->SetActive(owned >= 2 && AgainCount() >= 2);
        if (auto* label = _openAgainButton->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->text = Tr("recap.open_again", {std::to_string(AgainCount())});
    }
    gameObject()->SetActive(true);
}

void OpeningRecap::Close() {
    gameObject()->SetActive(false);
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}

int OpeningRecap::Owned() const {
    const CaseOpenController* opening = _opening.Get();
    if (!opening) return 0;
    const SimulatorType type = opening->simulatorType();
    int owned = 0;
    // Gifts count whatever their id, while cases and boxes must match the opened one. A Fragment
    // opening matches no branch and gives 0, which hides both buttons.
    for (const StorageItem& e : Storage::GetStorage().storageItems) {
        if (type == SimulatorType::Case)
            owned += e.itemType == ItemType::Case && e.itemId == opening->caseId();
        if (type == SimulatorType::Box) owned += e.itemType == ItemType::Box && e.itemId == opening->caseId();
        if (type == SimulatorType::Gift) owned += e.itemType == ItemType::Gift;
    }
    return owned;
}

int OpeningRecap::AgainCount() const {
    return std::min({static_cast<int>(shown_.size()), Owned(), CaseOpenController::kMaxOpenCount});
}

void OpeningRecap::OpenAgain(int count) {
    CaseOpenController* opening = _opening.Get();
    if (!opening || count < 1) return;
    const DropResult::Source from{opening->simulatorType(), opening->caseId()};
    // Looked up before the panel is hidden, so that with nothing left to open the recap stays on
    // screen.
    std::vector<int> entries = DropResult::NextEntries(from);
    if (entries.empty()) {
        engine::Debug::LogWarning("The recap has no other " + from.containerId + " to open");
        return;
    }
    gameObject()->SetActive(false);
    Navigation* hub = Navigation::Current();
    if (!hub) return;
    hub->OpenCasePanel(from.type, from.type == SimulatorType::Gift ? "" : from.containerId, entries);
    opening->SetOpenCount(count);
    opening->OpenCase();
}

void OpeningRecap::OnDisable() {
    Clear();
}

void OpeningRecap::Clear() {
    // A tile may already be gone, so each reference is tested before its object is destroyed.
    for (auto& tile : tiles_)
        if (tile) engine::Destroy(tile->gameObject());
    tiles_.clear();
}
