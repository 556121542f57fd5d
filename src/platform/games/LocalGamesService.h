#pragma once
#include "platform/games/GamesService.h"

#include <filesystem>

namespace platform {

// The local games service: the player is the device's local player, and leaderboards live in games.sqlite
// in the data folder (one row per board and player, with the date of the best score). The database is opened
// for each report, so a failed write costs only that report; the next opening reports the newer total again.
class LocalGamesService : public GamesService {
  public:
    static constexpr const char* kFileName = "games.sqlite";
    static constexpr const char* kLocalPlayer = "local";

    // With no folder the boards live in the application's data folder of the moment.
    explicit LocalGamesService(std::filesystem::path folder = {});

    void Authenticate(std::function<void(SignInStatus)> callback) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override;
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) override;
    std::optional<BoardScore> Best(const std::string& leaderboardId) override;
    // Shows the in-game leaderboard overlay through the handler the scene installed.
    void ShowLeaderboardUI() override;

    // What showing the leaderboards does: the scene opens its overlay. Without one, a log line.
    static void SetShowHandler(std::function<void()> handler);

    std::filesystem::path file() const;

  private:
    std::filesystem::path folder_;
    bool authenticated_ = false;
};

} // namespace platform
