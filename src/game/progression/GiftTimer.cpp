#include "game/progression/GiftTimer.h"

#include "game/common/Locale.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/GiftStamp.h"
#include "platform/SystemLanguage.h"
#include "platform/analytics/Analytics.h"
#include "platform/notify/Notifications.h"

#include <chrono>
#include <optional>

namespace {
using engine::PlayerPrefs;
using platform::SystemLanguage;

// The stored stamp; nothing, with a log line, when it cannot be read (such a stamp is due at once, as the
// earliest moment would be).
std::optional<GiftStamp::TimePoint> StoredStamp() {
    auto stamp = GiftStamp::Load();
    if (!stamp)
        engine::Debug::LogWarning("Gift timer: the stamp \"" + PlayerPrefs::GetString(GiftStamp::kKey) +
                                  "\" cannot be read; the gift is due");
    return stamp;
}

// The moment the reminder waiting on the channel was last scheduled for in this run, so the once-a-second
// check reschedules only when the stamp moved.
std::optional<GiftStamp::TimePoint> scheduledFor;
} // namespace

// Notifications speak the system's language, which may differ from the game's.
std::string GiftTimer::PushTitle(int systemLanguage) {
    return Locale::Text("notification.gift_title", static_cast<SystemLanguage>(systemLanguage));
}

std::string GiftTimer::PushText(int systemLanguage) {
    return Locale::Text("notification.gift_text", static_cast<SystemLanguage>(systemLanguage));
}

void GiftTimer::Awake() {
    engine::Ref<GiftTimer> self(this);
    if (skipDayButton)
        skipDayButton->onClick.AddListener([self] {
            if (self) self->SkipDay();
        });
}

void GiftTimer::OnEnable() {
    CheckTimeToGift();
}

void GiftTimer::CheckTimeToGift() {
    auto now = engine::Clock::Now();
    if (!PlayerPrefs::HasKey(GiftStamp::kKey)) {
        // The first gift comes a day after the first start.
        GiftStamp::Store(now);
        PlayerPrefs::Save();
        if (_countdownText) _countdownText->text = GiftStamp::FormatRemaining(GiftStamp::kWait);
        SendPush(now + GiftStamp::kWait);
        return;
    }
    auto stamp = StoredStamp();
    if (!stamp || GiftStamp::Due(*stamp, now)) {
        if (_countdownText) _countdownText->text = GiftStamp::FormatRemaining(std::chrono::seconds{0});
        GiveGift();
        return;
    }
    if (_countdownText) _countdownText->text = GiftStamp::FormatRemaining(GiftStamp::Remaining(*stamp, now));
    if (scheduledFor != *stamp + GiftStamp::kWait) SendPush(*stamp + GiftStamp::kWait);
    StartCoroutine(CheckTime());
}

engine::Coroutine GiftTimer::CheckTime() {
    co_await engine::WaitForSeconds{1};
    CheckTimeToGift();
}

void GiftTimer::GiveGift() {
    if (dailyRewardPanel) dailyRewardPanel->SetActive(true);
    SendPush(engine::Clock::Now());
}

void GiftTimer::SendPush(std::chrono::system_clock::time_point due) {
    auto now = engine::Clock::Now();
    if (due <= now) due = now + GiftStamp::kWait;
    auto& notifications = platform::Notifications::Current();
    notifications.RegisterChannel({kChannelId, "Gift Channel", 3, "Gift notifications"});
    if (!notifications.HasPermission(kPermission)) notifications.RequestPermission(kPermission);
    int language = static_cast<int>(platform::DeviceLanguage());
    notifications.Replace(PushTitle(language), PushText(language), due, kChannelId);
    scheduledFor = due;
    platform::Analytics::Current().LogEvent("send_push");
}

void GiftTimer::SkipDay() {
    GiftStamp::TimePoint stamp = engine::Clock::Now();
    if (PlayerPrefs::HasKey(GiftStamp::kKey)) {
        if (auto parsed = GiftStamp::Load())
            stamp = *parsed;
        else
            engine::Debug::LogWarning("Gift timer: the stamp \"" + PlayerPrefs::GetString(GiftStamp::kKey) +
                                      "\" cannot be read; skipping from now");
    }
    GiftStamp::Store(stamp - std::chrono::hours{24});
    PlayerPrefs::Save();
    // A check already waiting would give the gift a second time; one check is enough.
    StopAllCoroutines();
    CheckTimeToGift();
}
