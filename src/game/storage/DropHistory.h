#pragma once
#include "game/data/ItemType.h"
#include "game/data/SimulatorType.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The drop history: one row for every opening, craft, market trade, sale and reward, kept in a table of the
// preference file beside the preferences and written in the transaction of the save the action makes, so a
// row exists exactly when what it tells of reached the disk.
namespace DropHistory {

// Where a row comes from, as the table and the driver's `history` name it.
namespace Source {
inline constexpr const char* kOpen = "open";
inline constexpr const char* kCraft = "craft";
inline constexpr const char* kMarketBuy = "market_buy";
inline constexpr const char* kMarketSell = "market_sell";
inline constexpr const char* kSell = "sell";
inline constexpr const char* kSellAll = "sell_all";
inline constexpr const char* kExchange = "exchange"; // a skin traded for its fragment
inline constexpr const char* kShop = "shop";
inline constexpr const char* kDaily = "daily";
inline constexpr const char* kAdReward = "ad_reward"; // the rewarded-ad buttons (a gift or coins)
inline constexpr const char* kAdGift = "ad_gift";
inline constexpr const char* kPromo = "promo";
inline constexpr const char* kRank = "rank";
inline constexpr const char* kPass = "pass";
inline constexpr const char* kStrip = "strip"; // the fee for taking stickers and a charm off a weapon
} // namespace Source

struct Row {
    long long id = 0;      // grows with every row; 0 until the row is written
    std::string time;      // UTC, as Clock::FormatIso writes it
    std::string source;    // one of Source
    std::string container; // what was opened ("case:ID", "box:ID", "gift", "fragment:ID"); empty for the rest
    std::string result;    // what came out or changed hands ("weapon:12", "case:C1*3", "coins:500"), or empty
    double coinsBefore = 0;
    double coinsAfter = 0;
    double value = 0;   // the sale value of what an opening gave; 0 for other rows
    bool knife = false; // an opening that gave a knife
    int giftIndex = -1; // a gift opening's drop by its place in the gift list
    bool operator==(const Row&) const = default;
};

// Adds the row to the next save of the preference store: call it once an action has changed the state and
// before its save, so an action that is refused records nothing. Stamps the time and the balance after.
void Record(Row row);
// The row an action starts: its source and the balance before it.
Row Begin(const char* source);

// The texts rows use for a container and for an item (with a count above one).
std::string ContainerText(SimulatorType type, std::string_view id);
bool ParseContainer(std::string_view text, SimulatorType& type, std::string& id);
std::string ItemText(ItemType type, std::string_view id, int count = 1);
std::string CoinsText(double amount);
// The inventory entry as ItemText writes it; empty when no entry has that storage id.
std::string EntryText(int storageId);
// What a reward gave: the entries appended to the inventory after its first entriesBefore, and the coins it
// added since row.coinsBefore ("case:1C*2", "gift+coins:500"); empty when it gave nothing.
std::string Gained(const Row& row, std::size_t entriesBefore);
// Several entries: the one item's text, or "entries*N" for a mix.
std::string EntriesText(const std::vector<int>& storageIds);

// Readers of the saved rows; nothing when no preference file is open.
// The newest n rows, oldest first.
std::vector<Row> Last(int n);
// Every row after afterId, oldest first, until each returns false; false when the table could not be read.
bool ForEach(const std::function<bool(const Row&)>& each, long long afterId = 0);
long long Count();

// The openings grouped by container and drop, as the statistics need them.
struct OpeningGroup {
    std::string container;
    std::string result;
    int giftIndex = -1;
    long long count = 0;
    double value = 0; // summed
};
std::vector<OpeningGroup> OpeningGroups();
// The coins the shop took for each container, by container text ("case:1C"): what the player really paid,
// so containers won as rewards cost nothing.
std::vector<std::pair<std::string, double>> ShopSpending();
// Openings after the last one that gave a knife (all of them when none did).
struct KnifeStreak {
    long long openingsSince = 0;
    bool anyKnife = false;
};
KnifeStreak SinceLastKnife();

// The rows a list shows: of one container text (any when empty) and, with byResult, only those whose result
// is one of results.
struct Filter {
    std::string container;
    bool byResult = false;
    std::vector<std::string> results;
};
// The ids of the rows the filter takes, newest first.
std::vector<long long> Ids(const Filter& filter);
// The rows of these ids, in the order given (an id no row has is left out).
std::vector<Row> ByIds(const std::vector<long long>& ids);
// The containers rows name, each once, in the order first recorded.
std::vector<std::string> Containers();

// An imported save: the next save replaces every row with these, ids and times as given.
void ReplaceAll(const std::vector<Row>& rows);

// One line of the driver's `history`: id time source container result coins-before coins-after.
std::string Line(const Row& row);

} // namespace DropHistory
