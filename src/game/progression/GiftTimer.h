#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <chrono>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// Opens the daily reward panel a day after the last collection, checking once a second while its screen is
// shown; schedules the notification that invites the player back, on the "gift" channel.
class GiftTimer : public engine::Behaviour {
  public:
    static constexpr const char* kChannelId = "gift";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    // Scene references, in declaration order.
    engine::GameObject* dailyRewardPanel = nullptr;
    engine::Button* skipDayButton = nullptr;
    engine::Text* _countdownText = nullptr; // the time left until the next gift, "HH:MM:SS"

    // The notification's title and text in a system language.
    static std::string PushTitle(int systemLanguage);
    static std::string PushText(int systemLanguage);
    // Schedules the invitation for the moment the next gift is due, in place of any still waiting on the
    // channel; a moment already past schedules it a day from now, when a gift taken now is due again.
    static void SendPush(std::chrono::system_clock::time_point due);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void CheckTimeToGift();
    void GiveGift();
    void SkipDay();
    engine::Coroutine CheckTime();
};
