/*
 * Builds the two mission lists when the screen is enabled and destroys their rows when it is
 * disabled, so progress is read afresh at each showing. Fill handles one mission: it asks
 * BattlePassCore for the progress, instantiates the template and lets MissionItem::Init paint the
 * row.
 */
#include "game/progression/MissionGenerator.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/progression/BattlePassCore.h"
#include "game/progression/MissionItem.h"

namespace {
void Fill(engine::Transform* content, const Mission& mission, bool daily,
          std::vector<engine::Ref<MissionItem>>& rows) {
    int progress = BattlePassCore::Progress(mission, daily);
    if (progress > mission.quantity) return;
    engine::GameObject* go = engine::Resources::Instantiate(MissionGenerator::kItemTemplate, content);
    MissionItem* item = go ? go->GetComponent<MissionItem>() : nullptr;
    if (!item) {
        // Removes the unusable instance, which would otherwise stay under the content with no
        // reference kept to it.
        if (go) engine::Destroy(go);
        engine::Debug::LogError(std::string("The template \"") + MissionGenerator::kItemTemplate +
                                "\" carries no MissionItem; the row is left out");
        return;
    }
    item->Init(mission, progress);
    rows.emplace_back(item);
}
} // namespace

void MissionGenerator::OnEnable() {
    _missionItems.clear();
    _dailyItems.clear();
    for (const Mission& mission : BattlePassCore::MissionsDatabase().missions)
        Fill(_missionContent, mission, false, _missionItems);
    for (const Mission* mission : BattlePassCore::TodaysDailyMissions())
        Fill(_dailyMissionContent, *mission, true, _dailyItems);
}

void MissionGenerator::OnDisable() {
    for (auto* rows : {&_missionItems, &_dailyItems}) {
        // A row may be gone already, since MissionItem::Init destroys its own object once progress
        // reaches the quantity.
        for (const auto& row : *rows)
            if (row) engine::Destroy(row->gameObject());
        rows->clear();
    }
}
