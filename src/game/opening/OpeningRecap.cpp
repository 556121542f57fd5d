#include "game/opening/OpeningRecap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/common/Navigation.h"
#include "game/common/NumberFormat.h"
#include "game/opening/RecapItem.h"

#include <algorithm>

std::vector<PendingOpening::Drop> OpeningRecap::BestFirst(std::vector<PendingOpening::Drop> drops) {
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
    gameObject()->SetActive(true);
}

void OpeningRecap::Close() {
    gameObject()->SetActive(false);
    if (Navigation* hub = Navigation::Current()) hub->OpenInventoryPanel();
}

void OpeningRecap::OnDisable() {
    Clear();
}

void OpeningRecap::Clear() {
    for (auto& tile : tiles_)
        if (tile) engine::Destroy(tile->gameObject());
    tiles_.clear();
}
