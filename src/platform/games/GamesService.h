#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class SignInStatus { Success, Canceled, InternalError };

// The games service: sign-in and global leaderboards. The game reaches the installed one through Current();
// tests install a double with Use. Completions run on the main thread before the call returns.
class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Reports a score; the board keeps each player's best. The callback (may be empty) gets the success flag.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> callback) = 0;
    // The local player's best score on a board; nothing when none was reported.
    virtual std::optional<std::int64_t> BestScore(const std::string& leaderboardId) = 0;

    // The installed service; the SQLite one in the data folder until something else is installed.
    static GamesService& Current();
    // Installs a service; null puts the SQLite one back.
    static void Use(std::shared_ptr<GamesService> service);
};

} // namespace platform
