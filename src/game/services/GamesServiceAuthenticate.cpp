#include "game/services/GamesServiceAuthenticate.h"

void GamesServiceAuthenticate::Start() {
    platform::GamesService& service = platform::GamesService::Current();
    service.Activate();
    service.Authenticate(&GamesServiceAuthenticate::ProcessAuthentication);
}

void GamesServiceAuthenticate::ProcessAuthentication(platform::SignInStatus) {
    // A failed sign-in changes nothing: scores are reported again at the next opening.
    platform::GamesService::Current().Activate();
}
