/*
 * Shows the badge when a grantable prize is waiting; the check runs only on enable, so later point
 * changes need another enable.
 */
#include "game/progression/RankNotification.h"

#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"

void RankNotification::OnEnable() {
    bool waiting =
        _rankDatabase && RankLadder::FirstUncollectedPrize(_rankDatabase->ranks, Storage::Points());
    if (_notification) _notification->SetActive(waiting);
}

void RankNotification::OnDisable() {
    if (_notification) _notification->SetActive(false);
}
