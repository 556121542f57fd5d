#include "game/progression/BattlePassCore.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"

#include <ctime>

namespace {
::CaseDatabase battleCases;
::BoxDatabase battleBoxes;

template <class T> T LoadDatabase(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogWarning("Battle pass: the asset \"" + path + "\" is missing; it stays empty");
        return {};
    }
    auto result = engine::json::FromJson<T>(*text);
    if (!result) {
        engine::Debug::LogError("Battle pass: the asset \"" + path + "\" cannot be read (" + result.error +
                                "); it stays empty");
        return {};
    }
    return *result;
}
} // namespace

void BattlePassCore::Init() {
    DailyProgressTag = std::string(BATTLE_PASS_TAG) + "/" + std::to_string(DayOfYear()) + "_check_";
    battleCases = LoadDatabase<::CaseDatabase>("Database/BattleCaseData");
    battleBoxes = LoadDatabase<::BoxDatabase>("Database/BattleBoxData");
}

void BattlePassCore::CheckStarsDailyMissions() {}

const ::CaseDatabase& BattlePassCore::CaseDatabase() {
    return battleCases;
}
const ::BoxDatabase& BattlePassCore::BoxDatabase() {
    return battleBoxes;
}

int BattlePassCore::DayOfYear() {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

std::string BattlePassCore::DailyKey(const char* kind) {
    return std::string(BATTLE_PASS_TAG) + "/" + std::to_string(DayOfYear()) + "_" + kind;
}

std::string BattlePassCore::LifetimeKey(const char* kind) {
    return std::string(BATTLE_PASS_TAG) + "_" + kind;
}
