/*
 * Keeps mission progress, stars and pass state in PlayerPrefs, and the mission, reward and rank
 * tables in one file-wide value. Init fixes the daily marker prefix and loads the tables, so it
 * has to run before CheckStarsDailyMissions. That pass takes today's missions and then the
 * lifetime ones, reads each counter through Progress and hands it to Grant, which checks the
 * mission, writes a completion marker and adds the stars. Counters and markers are separate keys:
 * the first say how far the player got, the second that the stars were paid.
 */
#include "game/progression/BattlePassCore.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <set>

using engine::PlayerPrefs;

namespace {
// Content() and TodaysDailyMissions() hand out references and pointers into this value, so they
// must not be kept across Init or Use, which replace it.
ProgressionContent content;

// Either failure yields a default-constructed table, so one bad asset does not stop the others
// from loading. A missing file is logged as a warning, an unreadable one as an error.
template <class T> T LoadDatabase(const BattlePassCore::TextLoader& loadText, const std::string& path) {
    std::optional<std::string> text = loadText(path);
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

std::tm LocalDate() {
    // The time comes from the engine's clock rather than straight from the system, so daily keys
    // follow whatever that clock reports.
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The counter word of each mission type, "" for rank missions and unknown types.
const char* CounterWord(MissionType type) {
    // These words become part of stored keys and must equal those in the header's tag methods. A
    // word changed on one side only would make missions read a counter that those methods do not
    // name.
    switch (type) {
    case MissionType::Case:
        return "cases";
    case MissionType::Box:
        return "boxes";
    case MissionType::Buy:
        return "buy";
    case MissionType::Sell:
        return "sell";
    case MissionType::Craft:
        return "craft";
    case MissionType::Open:
        return "knifes";
    case MissionType::Ad:
        return "reward";
    case MissionType::Gift:
        return "gifts";
    case MissionType::Rank:
        break;
    }
    return "";
}

// Malformed missions are logged once per run, not at every screen switch.
bool Sound(const Mission& mission) {
    std::string problem = BattlePassCore::MissionProblem(mission);
    if (problem.empty()) return true;
    static std::set<std::string> told;
    std::string line = "Battle pass: mission " + std::to_string(mission.id) + " is skipped: " + problem;
    // The whole line is the set's key, so a mission is reported again only if its problem reads
    // differently.
    if (told.insert(line).second) engine::Debug::LogWarning(line);
    return false;
}

// Grants the mission's stars once per marker; returns whether it did.
bool Grant(const Mission& mission, int progress, const std::string& markerPrefix) {
    if (!Sound(mission) || progress < mission.quantity) return false;
    // The marker carries the mission's type, not its id. Of several missions of one type under the
    // same prefix, the first one completed takes the marker and the others are refused.
    std::string marker = markerPrefix + MissionTypeName(mission.missionType);
    if (PlayerPrefs::HasKey(marker)) return false;
    PlayerPrefs::SetInt(marker, 1);
    // A damaged save near the largest count stops there instead of wrapping.
    long long stars = static_cast<long long>(BattlePassCore::CountOfStars()) + mission.reward;
    // With 2147483640 stars and a reward of 10, the sum in long long is 2147483650 and is stored
    // as 2147483647.
    BattlePassCore::SetCountOfStars(static_cast<int>(std::min<long long>(stars, INT_MAX)));
    return true;
}
} // namespace

ProgressionContent BattlePassCore::Load(const TextLoader& loadText) {
    ProgressionContent c;
    c.missions = LoadDatabase<::MissionDatabase>(loadText, "Database/MissionsData");
    c.dailyMissions = LoadDatabase<::MissionDatabase>(loadText, "Database/DailyMissionsData");
    c.rewards = LoadDatabase<::RewardDatabase>(loadText, "Database/RewardData");
    c.battleCases = LoadDatabase<::CaseDatabase>(loadText, "Database/BattleCaseData");
    c.battleBoxes = LoadDatabase<::BoxDatabase>(loadText, "Database/BattleBoxData");
    c.ranks = LoadDatabase<::RankDatabase>(loadText, "Database/RankData");
    return c;
}

void BattlePassCore::Init() {
    // On 14 February, day 45, the prefix is "VARUD_/45_check_"; Grant appends the type name.
    DailyProgressTag = std::string(BATTLE_PASS_TAG) + "/" + std::to_string(DayOfYear()) + "_check_";
    content = Load([](const std::string& path) { return engine::Resources::LoadText(path); });
}

void BattlePassCore::Use(ProgressionContent c) {
    content = std::move(c);
}

const ProgressionContent& BattlePassCore::Content() {
    return content;
}

int BattlePassCore::CountOfStars() {
    return PlayerPrefs::GetInt(kStarsKey, 0);
}

void BattlePassCore::SetCountOfStars(int stars) {
    PlayerPrefs::SetInt(kStarsKey, stars);
}

bool BattlePassCore::IsGoldPassBought() {
    return PlayerPrefs::GetInt(kGoldPassKey, 0) == 1;
}

std::string BattlePassCore::MissionProblem(const Mission& mission) {
    // An empty type name is how an unknown type is recognised.
    if (*MissionTypeName(mission.missionType) == '\0')
        return "its type " + std::to_string(static_cast<int>(mission.missionType)) + " is not a mission type";
    if (mission.quantity < 1) return "its quantity " + std::to_string(mission.quantity) + " is below 1";
    if (mission.reward < 0) return "its stars " + std::to_string(mission.reward) + " are negative";
    return {};
}

int BattlePassCore::Progress(const Mission& mission, bool daily) {
    // A rank is a level reached, not a daily count, so the daily flag makes no difference here.
    if (mission.missionType == MissionType::Rank) return PlayerPrefs::GetInt(kRankCurrentKey, 0);
    const char* word = CounterWord(mission.missionType);
    if (*word == '\0') return 0;
    return PlayerPrefs::GetInt(daily ? DailyKey(word) : LifetimeKey(word), 0);
}

std::vector<const Mission*> BattlePassCore::TodaysDailyMissions() {
    const auto& daily = DailyMissionsDatabase().missions;
    std::vector<const Mission*> today;
    if (daily.empty()) return today;
    std::size_t w = static_cast<std::size_t>(DayOfWeek());
    // With 7 missions on a Friday (5) the picks are 5, 6, 0, 1, 2. With only 3 on a Thursday (4)
    // the start wraps at once and the picks are 0, 1, 2, 0, 1; the completion marker keeps a
    // repeated mission from paying twice.
    for (int k = 0; k < 5; ++k) {
        if (w >= daily.size()) w = 0;
        today.push_back(&daily[w]);
        ++w;
    }
    return today;
}

void BattlePassCore::CheckStarsDailyMissions() {
    // The |= below evaluates Grant for each mission even after one has succeeded; a
    // short-circuiting || would skip the rest.
    bool granted = false;
    for (const Mission* mission : TodaysDailyMissions())
        granted |= Grant(*mission, Progress(*mission, true), DailyProgressTag);
    for (const Mission& mission : MissionsDatabase().missions)
        granted |= Grant(mission, Progress(mission, false), ProgressTag);
    // Grant only sets values, so its markers and stars are saved together here, and a pass that
    // grants nothing saves nothing.
    if (granted) PlayerPrefs::Save();
}

int BattlePassCore::DayOfYear() {
    // tm_yday starts at 0, so 1 January becomes 1.
    return LocalDate().tm_yday + 1;
}

int BattlePassCore::DayOfWeek() {
    return LocalDate().tm_wday;
}

std::string BattlePassCore::DailyKey(const char* kind) {
    // The slash and the day set these apart from lifetime keys: "VARUD_/45_cases" against
    // "VARUD__cases".
    return std::string(BATTLE_PASS_TAG) + "/" + std::to_string(DayOfYear()) + "_" + kind;
}

std::string BattlePassCore::LifetimeKey(const char* kind) {
    return std::string(BATTLE_PASS_TAG) + "_" + kind;
}
