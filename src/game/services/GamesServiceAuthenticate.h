#pragma once
#include "engine/core/Behaviour.h"
#include "platform/games/GamesService.h"

// Signs the player in to the games service once, when the scene starts; nothing depends on the result.
class GamesServiceAuthenticate : public engine::Behaviour {
  protected:
    void Start() override;

  private:
    static void ProcessAuthentication(platform::SignInStatus status);
};
