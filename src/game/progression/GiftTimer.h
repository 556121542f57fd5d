#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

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
    static constexpr int kPushDelayHours = 12;

    // Scene references, in declaration order.
    engine::GameObject* dailyRewardPanel = nullptr;
    engine::Button* skipDayButton = nullptr;
    engine::Text* _countdownText = nullptr; // the time left until the next gift, "HH:MM:SS"

    // The notification's title and text in a system language.
    static std::string PushTitle(int systemLanguage);
    static std::string PushText(int systemLanguage);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void CheckTimeToGift();
    void GiveGift();
    void SendPush();
    void SkipDay();
    engine::Coroutine CheckTime();
};
