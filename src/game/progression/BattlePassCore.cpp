/*
 * Keeps the battle pass's counters, completion markers and star total in PlayerPrefs, and its
 * assets in one value shared by the whole class. Counters are read under keys built from a
 * mission's type; when one reaches the mission's quantity, Grant writes a marker and adds the
 * stars. Daily keys carry a day number, so FollowTheDay has to settle the previous day before they
 * are used. That settling looks up missions, which is why the assets must be loaded first. Star
 * reads are checked against a limit worked out from the same missions.
 */
#include "game/progression/BattlePassCore.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/RankLadder.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <set>

using engine::PlayerPrefs;

namespace {
ProgressionContent content;

// Both failures return a default-built T, so one bad asset leaves the others usable and callers
// need no error path.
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
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, whose result is shared static
    // storage.
    localtime_r(&now, &local);
    return local;
}

std::string DateText(const std::tm& date) {
    char buf[16];
    // The zero padding gives each date one spelling, so FollowTheDay can compare days as plain
    // strings and ParseDate can read them back.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return buf;
}

// The calendar day of a recorded "YYYY-MM-DD", with its day of the year and of the week filled in; nothing
// when the text names no date.
std::optional<std::tm> ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0, used = 0;
    // %n stores how many characters were consumed and is not counted in the 3. For "2027-01-04x"
    // it gives 10 against a size of 11, so trailing text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 ||
        static_cast<std::size_t>(used) != text.size() || year < 1900 || year > 2199 || month < 1 ||
        month > 12 || day < 1 || day > 31)
        return std::nullopt;
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12; // midday is a real hour on every day, daylight saving or not
    date.tm_isdst = -1;
    // mktime fills in tm_yday and tm_wday, and also normalises impossible dates: 31 February 2027
    // becomes 3 March, so the changed tm_mday exposes it.
    if (std::mktime(&date) == static_cast<std::time_t>(-1) || date.tm_mday != day) return std::nullopt;
    return date;
}

std::string DailyPrefix(int dayOfYear) {
    return std::string(BattlePassCore::BATTLE_PASS_TAG) + "/" + std::to_string(dayOfYear) + "_";
}

// The day of the year of a daily counter or marker key ("VARUD_/72_cases"), or 0 for any other key (the
// reward-track markers "VARUD_/FreePass_check_..." share the prefix but have no day).
int DayOfDailyKey(const std::string& key) {
    const std::string prefix = std::string(BattlePassCore::BATTLE_PASS_TAG) + "/";
    if (key.compare(0, prefix.size(), prefix) != 0) return 0;
    std::size_t i = prefix.size(), digits = 0;
    int day = 0;
    // Stopping after four digits keeps the int from overflowing; a longer number then fails the
    // '_' test below and counts as no day.
    while (i < key.size() && key[i] >= '0' && key[i] <= '9' && digits < 4) {
        day = day * 10 + (key[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= key.size() || key[i] != '_' || day < 1 || day > 366) return 0;
    return day;
}

// The counter word of each mission type, "" for rank missions and unknown types.
const char* CounterWord(MissionType type) {
    // These words must match the ones the header's key functions pass to DailyKey and LifetimeKey,
    // or progress would be read from a key that is not the counted one. Open goes with the knife
    // counter and Ad with the reward counter.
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
    // Placed after the switch so that a number outside the enum, which mission data can hold, also
    // ends here.
    return "";
}

// Malformed missions are logged once per run, not at every screen switch.
bool Sound(const Mission& mission) {
    std::string problem = BattlePassCore::MissionProblem(mission);
    if (problem.empty()) return true;
    // The set holds whole messages, so a mission that later fails for a different reason is still
    // logged.
    static std::set<std::string> told;
    std::string line = "Battle pass: mission " + std::to_string(mission.id) + " is skipped: " + problem;
    if (told.insert(line).second) engine::Debug::LogWarning(line);
    return false;
}

// Grants the mission's stars once per marker; returns whether it did.
bool Grant(const Mission& mission, int progress, const std::string& markerPrefix) {
    // Soundness comes first because a quantity of 0 would otherwise be met by a progress of 0 and
    // pay for nothing.
    if (!Sound(mission) || progress < mission.quantity) return false;
    // The marker names the mission's type, not its id. Two missions of one type under the same
    // prefix share it, so once the first has been paid the second is refused.
    std::string marker = markerPrefix + MissionTypeName(mission.missionType);
    if (PlayerPrefs::HasKey(marker)) return false;
    PlayerPrefs::SetInt(marker, 1);
    // The sum is made in 64 bits and capped, so a total near INT_MAX cannot wrap to a negative
    // count.
    long long stars = static_cast<long long>(BattlePassCore::CountOfStars()) + mission.reward;
    BattlePassCore::SetCountOfStars(static_cast<int>(std::min<long long>(stars, INT_MAX)));
    return true;
}
} // namespace

// Leaves the shared content alone; only Init and Use install a result.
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
    // Must come before FollowTheDay: settling an ended day looks up its missions here, and with
    // empty content its counters would be deleted unpaid.
    content = Load([](const std::string& path) { return engine::Resources::LoadText(path); });
    FollowTheDay();
}

void BattlePassCore::FollowTheDay() {
    std::tm today = LocalDate();
    // tm_yday counts from 0 and the keys from 1, so 4 January (tm_yday 3) gives "VARUD_/4_check_".
    // The tag is rebuilt before the early return, so it is set even when the day has not changed.
    DailyProgressTag = DailyPrefix(today.tm_yday + 1) + "check_";
    const std::string todayText = DateText(today);
    const std::string recorded = PlayerPrefs::GetString(kDailyDateKey);
    if (recorded == todayText) return;
    // Recorded before the turn of the day, so the keys belong to that day; a save from before dates were
    // recorded has today's keys taken as today's.
    if (!recorded.empty()) PayEndedDay(recorded);
    // Runs after the payment, which still needs the old counters and markers. With a recorded date
    // the argument is 0 and no daily key is spared, not even one bearing today's number from an
    // earlier year.
    DeleteDailyKeys(recorded.empty() ? today.tm_yday + 1 : 0);
    // Written last, so the recorded date names the old day for as long as its keys are being
    // settled.
    PlayerPrefs::SetString(kDailyDateKey, todayText);
    engine::Debug::Log("Battle pass: the daily missions now count " + todayText +
                       (recorded.empty() ? std::string() : " (they counted " + recorded + ")"));
}

// Must not call Progress, DailyKey or anything else that runs FollowTheDay: the new date is not
// recorded yet, so the calls would recurse without end. DailyProgress with an explicit prefix
// avoids this.
void BattlePassCore::PayEndedDay(const std::string& date) {
    std::optional<std::tm> day = ParseDate(date);
    if (!day) {
        engine::Debug::LogWarning("Battle pass: the recorded day \"" + date +
                                  "\" is no date; its daily counters are cleared unpaid");
        return;
    }
    const std::string prefix = DailyPrefix(day->tm_yday + 1);
    // Uses the weekday of the ended day, since today's list may hold other missions. Missions
    // already paid that day still have their markers, so Grant passes over them.
    for (const Mission* mission : DailyMissionsOn(day->tm_wday))
        Grant(*mission, DailyProgress(*mission, prefix), prefix + "check_");
}

void BattlePassCore::DeleteDailyKeys(int keepDay) {
    int deleted = 0;
    for (const std::string& key : PlayerPrefs::KeysStartingWith(std::string(BATTLE_PASS_TAG) + "/")) {
        int day = DayOfDailyKey(key);
        // Day 0 covers the reward-track markers, which share the scanned prefix. They must
        // survive, because ProvenStars relies on them.
        if (day == 0 || day == keepDay) continue;
        PlayerPrefs::DeleteKey(key);
        ++deleted;
    }
    if (deleted > 0)
        engine::Debug::Log("Battle pass: " + std::to_string(deleted) + " daily keys of other days cleared");
}

// Replacing the content invalidates the Mission pointers that DailyMissionsOn returned earlier, as
// they point into it.
void BattlePassCore::Use(ProgressionContent c) {
    content = std::move(c);
}

const ProgressionContent& BattlePassCore::Content() {
    return content;
}

int BattlePassCore::CountOfStars() {
    // A damaged count is only read differently here; the stored value is not rewritten.
    int stars = PlayerPrefs::GetInt(kStarsKey, 0);
    if (stars >= 0 && stars <= MostStarsPossible()) return stars;
    // No run of the game gets there: the save is damaged. What the handed-out rewards and the lifetime
    // markers prove was earned stays the player's.
    int proven = ProvenStars();
    static std::set<int> told;
    if (told.insert(stars).second)
        engine::Debug::LogWarning("Battle pass: the stored " + std::to_string(stars) +
                                  " stars are more than the game can give (or negative); " +
                                  std::to_string(proven) + " are counted, as the collected rewards prove");
    return proven;
}

int BattlePassCore::MostStarsPossible() {
    // Without missions (content that failed to load) nothing tells what is possible.
    if (MissionsDatabase().missions.empty() && DailyMissionsDatabase().missions.empty()) return INT_MAX;
    // Each mission type pays once in the lifetime list and once a day in the daily one.
    auto firstOfEachType = [](const std::vector<const Mission*>& missions) {
        // The set is new for each call, so a type present in both the lifetime and the daily list
        // is counted in each.
        std::set<MissionType> paid;
        long long stars = 0;
        for (const Mission* m : missions)
            if (m->reward > 0 && paid.insert(m->missionType).second) stars += m->reward;
        return stars;
    };
    std::vector<const Mission*> lifetime;
    for (const Mission& m : MissionsDatabase().missions)
        lifetime.push_back(&m);
    long long perDay = 0;
    // The best weekday stands for every day. With 50 lifetime stars and 12 on the best day, the
    // limit is 50 + 12 * 3660 = 43970.
    for (int w = 0; w < 7; ++w)
        perDay = std::max(perDay, firstOfEachType(DailyMissionsOn(w)));
    long long most = firstOfEachType(lifetime) + perDay * kPlausibleDays;
    return static_cast<int>(std::min<long long>(most, INT_MAX));
}

// Takes the larger of two pieces of evidence, not their sum, since both describe the same total
// and adding them would count stars twice. Daily markers are deleted with their day, so daily
// stars show up only through collected rewards.
int BattlePassCore::ProvenStars() {
    long long proven = 0;
    const auto& rewards = RewardDatabase().rewards;
    // The markers are numbered by list index, while the star threshold comes from the reward's id:
    // a collected reward with id 5 proves (5 - 1) * 10 = 40 stars. Reordering the list would
    // attach old markers to other rewards.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        if (PlayerPrefs::HasKey(RewardGiveTag + std::to_string(i)) ||
            PlayerPrefs::HasKey(RewardGoldGiveTag + std::to_string(i)))
            proven = std::max<long long>(proven, static_cast<long long>(rewards[i].id - 1) * 10);
    long long lifetime = 0;
    std::set<MissionType> paid;
    // Mirrors the marker rule in Grant: one payment per type, valued at the first mission of that
    // type with a positive reward.
    for (const Mission& m : MissionsDatabase().missions)
        if (m.reward > 0 && paid.insert(m.missionType).second &&
            PlayerPrefs::HasKey(ProgressTag + MissionTypeName(m.missionType)))
            lifetime += m.reward;
    return static_cast<int>(std::clamp<long long>(std::max(proven, lifetime), 0, INT_MAX));
}

void BattlePassCore::SetCountOfStars(int stars) {
    // Does not save by itself; CheckStarsDailyMissions saves once after all its grants.
    PlayerPrefs::SetInt(kStarsKey, stars);
}

bool BattlePassCore::IsGoldPassBought() {
    return PlayerPrefs::GetInt(kGoldPassKey, 0) == 1;
}

std::string BattlePassCore::MissionProblem(const Mission& mission) {
    if (*MissionTypeName(mission.missionType) == '\0')
        return "its type " + std::to_string(static_cast<int>(mission.missionType)) + " is not a mission type";
    if (mission.quantity < 1) return "its quantity " + std::to_string(mission.quantity) + " is below 1";
    // Zero stars are accepted: such a mission gets its marker and adds nothing.
    if (mission.reward < 0) return "its stars " + std::to_string(mission.reward) + " are negative";
    return {};
}

int BattlePassCore::Progress(const Mission& mission, bool daily) {
    if (daily) {
        // Settles the day before the prefix is built, so a run that passes midnight reads the new
        // day's counter.
        FollowTheDay();
        return DailyProgress(mission, DailyPrefix(DayOfYear()));
    }
    if (mission.missionType == MissionType::Rank) return RankProgress();
    const char* word = CounterWord(mission.missionType);
    if (*word == '\0') return 0;
    return PlayerPrefs::GetInt(LifetimeKey(word), 0);
}

int BattlePassCore::DailyProgress(const Mission& mission, const std::string& dayPrefix) {
    // Rank has no counter per day, so a daily rank mission is measured by the overall rank.
    if (mission.missionType == MissionType::Rank) return RankProgress();
    const char* word = CounterWord(mission.missionType);
    if (*word == '\0') return 0;
    return PlayerPrefs::GetInt(dayPrefix + word, 0);
}

int BattlePassCore::RankProgress() {
    // The rank screen records the rank when it opens; the points already tell it before that.
    int reached = RankLadder::ReachedCount(RankDatabase().ranks, Storage::Points());
    // ReachedCount is a count and the record an index, hence the minus one: three ranks reached
    // give index 2. With none reached this is -1, and the record's default of 0 wins.
    return std::max(PlayerPrefs::GetInt(kRankCurrentKey, 0), reached - 1);
}

std::vector<const Mission*> BattlePassCore::TodaysDailyMissions() {
    return DailyMissionsOn(DayOfWeek());
}

std::vector<const Mission*> BattlePassCore::DailyMissionsOn(int dayOfWeek) {
    const auto& daily = DailyMissionsDatabase().missions;
    std::vector<const Mission*> today;
    if (daily.empty()) return today;
    // Clamping before use as an index keeps a negative day from becoming a huge unsigned number.
    std::size_t w = static_cast<std::size_t>(std::clamp(dayOfWeek, 0, 6));
    for (int k = 0; k < 5; ++k) {
        // With seven entries, Saturday (6) gives 6, 0, 1, 2, 3. A list shorter than five repeats
        // entries (three entries on Sunday give 0, 1, 2, 0, 1), and the markers per type keep
        // repeats from paying again.
        if (w >= daily.size()) w = 0;
        today.push_back(&daily[w]);
        ++w;
    }
    return today;
}

void BattlePassCore::CheckStarsDailyMissions() {
    // Also refreshes DailyProgressTag, which the daily grants below use as their marker prefix.
    FollowTheDay();
    bool granted = false;
    for (const Mission* mission : TodaysDailyMissions())
        granted |= Grant(*mission, Progress(*mission, true), DailyProgressTag);
    for (const Mission& mission : MissionsDatabase().missions)
        granted |= Grant(mission, Progress(mission, false), ProgressTag);
    // Skips the save when this pass granted nothing, as it runs at every screen change.
    if (granted) PlayerPrefs::Save();
}

int BattlePassCore::DayOfYear() {
    return LocalDate().tm_yday + 1;
}

int BattlePassCore::DayOfWeek() {
    return LocalDate().tm_wday;
}

std::string BattlePassCore::DailyKey(const char* kind) {
    // Clears an ended day's counters before the caller adds to the key. Ask for the key at each
    // use, because a kept one goes stale at midnight.
    FollowTheDay();
    return DailyPrefix(DayOfYear()) + kind;
}

std::string BattlePassCore::LifetimeKey(const char* kind) {
    // The tag already ends in an underscore, so this gives "VARUD__cases". Having no slash, it
    // stays out of the scan in DeleteDailyKeys.
    return std::string(BATTLE_PASS_TAG) + "_" + kind;
}
