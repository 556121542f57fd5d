/*
 * Fills two pairs of score and date labels on each enable, one pair per board, through the shared
 * Fill.
 */
#include "game/ui/LeaderboardView.h"

#include "engine/ui/Text.h"
#include "game/common/Locale.h"
#include "game/services/LeaderboardIds.h"
#include "platform/games/GamesService.h"

void LeaderboardView::OnEnable() {
    Fill(LeaderboardIds::leaderboard_total_opened_cases(), _openedScore.Get(), _openedDate.Get());
    Fill(LeaderboardIds::leaderboard_total_earned_coins(), _earnedScore.Get(), _earnedDate.Get());
}

// An empty board id never reaches the service and counts as no score, which reads "0". Either
// label may be missing. The date keeps the first ten characters of the stamp, and a shorter stamp
// counts as no date.
void LeaderboardView::Fill(const std::string& board, engine::Text* score, engine::Text* date) {
    std::optional<platform::BoardScore> best =
        board.empty() ? std::nullopt : platform::GamesService::Current().Best(board);
    if (score) score->text = best ? std::to_string(best->score) : "0";
    if (!date) return;
    // The day of the best score ("2026-12-23"); boards kept before scores had dates show none.
    if (best && best->achievedAt.size() >= 10)
        Localize(date, "leaderboard.best_on", {best->achievedAt.substr(0, 10)});
    else
        Localize(date, "leaderboard.no_score");
}
