#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class SignInStatus { Success, Canceled, InternalError };

// The local player's best score on a board and when it was reached (wall-clock, "2026-12-23T10:00:00").
struct BoardScore {
    std::int64_t score = 0;
    std::string achievedAt;
};

// The games service: sign-in and global leaderboards. The game reaches the installed one through Current();
// tests install a double with Use. Completions run on the main thread before the call returns.
class GamesService {
  public:
    virtual ~GamesService() = default;
    // Makes this service the engine's social platform; sign-in and leaderboards go through it from then on.
    void Activate() { active_ = true; }
    bool IsActive() const { return active_; }
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Reports a score; the board keeps each player's best. The callback (may be empty) gets the success flag.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> callback) = 0;
    // The local player's best score on a board; nothing when none was reported.
    virtual std::optional<std::int64_t> BestScore(const std::string& leaderboardId) = 0;
    // The best score with the date it was reached; nothing when none was reported.
    virtual std::optional<BoardScore> Best(const std::string& leaderboardId) {
        std::optional<std::int64_t> score = BestScore(leaderboardId);
        if (!score) return std::nullopt;
        return BoardScore{*score, {}};
    }
    // Shows the leaderboard screen (every board).
    virtual void ShowLeaderboardUI() {}

    // The installed service; the SQLite one in the data folder until something else is installed.
    static GamesService& Current();
    // Installs a service; null puts the SQLite one back.
    static void Use(std::shared_ptr<GamesService> service);

  private:
    bool active_ = false;
};

} // namespace platform
