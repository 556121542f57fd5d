/*
 * Holds the process-wide games service in one slot. Use replaces it, and Current builds a
 * LocalGamesService when the slot is empty, which is also how a null is undone.
 */
#include "platform/games/GamesService.h"

#include "platform/games/LocalGamesService.h"

namespace platform {
namespace {
std::shared_ptr<GamesService>& Installed() {
    static std::shared_ptr<GamesService> installed;
    return installed;
}
} // namespace

GamesService& GamesService::Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_shared<LocalGamesService>();
    return *installed;
}

void GamesService::Use(std::shared_ptr<GamesService> service) {
    Installed() = std::move(service);
}

} // namespace platform
