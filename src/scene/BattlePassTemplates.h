#pragma once

// The templates of the battle-pass screens: a level of the reward track ("GameItems/rewardItem"), a tile of
// its preview strip ("GameItems/previewItemBattlePass") and a mission row ("GameItems/missionItem").
void RegisterBattlePassTemplates();
