/*
 * Answers a tap by logging an analytics event, then opening the games service's own leaderboard
 * screen.
 */
#include "game/services/ShowLeaderBoard.h"

#include "platform/analytics/Analytics.h"
#include "platform/games/GamesService.h"

void ShowLeaderBoard::OnPointerClick(const engine::PointerEventData&) {
    platform::Analytics::Current().LogEvent("OpenLeaderBoard");
    platform::GamesService::Current().ShowLeaderboardUI();
}
