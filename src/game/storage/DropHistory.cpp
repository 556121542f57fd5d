/*
 * Logs openings, trades, sales and rewards as rows of an SQL table in the preference store and
 * reads them back for lists and statistics. An action takes a row from Begin before it changes the
 * balance, fills it with the text helpers, and passes it to Record, which queues the insert for
 * the next save. Readers turn columns into rows through FromColumns or leave the grouping to SQL.
 * Functions that touch the table call Declare first, so the schema is registered before their
 * statements.
 */
#include "game/storage/DropHistory.h"

#include "engine/core/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/Storage.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace DropHistory {
namespace {

using engine::PlayerPrefs;
using engine::SqlRow;
using engine::SqlStatement;

// The covering index lets the statistics group every opening without reading the table itself.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS history(id INTEGER PRIMARY KEY, time TEXT NOT NULL, source TEXT NOT NULL,"
    " container TEXT NOT NULL, result TEXT NOT NULL, coins_before REAL NOT NULL, coins_after REAL NOT NULL,"
    " value REAL NOT NULL DEFAULT 0, knife INTEGER NOT NULL DEFAULT 0, gift_index INTEGER NOT NULL DEFAULT "
    "-1);"
    "CREATE INDEX IF NOT EXISTS history_openings ON history(source, container, result, gift_index, value);"
    "CREATE INDEX IF NOT EXISTS history_knives ON history(source, knife);";

// FromColumns reads these by position, so a column added or moved here must change there too.
constexpr const char* kColumns =
    "id, time, source, container, result, coins_before, coins_after, value, knife,"
    " gift_index";

void Declare() {
    static const bool declared = [] {
        PlayerPrefs::DeclareTables(kSchema);
        return true;
    }();
    (void)declared;
}

// Both statements number the nine common values ?1 to ?9, so one argument list serves them; a
// given id goes last, as ?10. Without it SQLite assigns the id, as the column is the INTEGER
// PRIMARY KEY.
SqlStatement Insert(const Row& row, bool withId) {
    SqlStatement s;
    s.sql = withId
                ? "INSERT INTO history(id, time, source, container, result, coins_before, coins_after, value,"
                  " knife, gift_index) VALUES(?10, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                : "INSERT INTO history(time, source, container, result, coins_before, coins_after, value,"
                  " knife, gift_index) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
    s.args = {row.time,
              row.source,
              row.container,
              row.result,
              row.coinsBefore,
              row.coinsAfter,
              row.value,
              static_cast<long long>(row.knife),
              static_cast<long long>(row.giftIndex)};
    if (withId) s.args.emplace_back(row.id);
    return s;
}

Row FromColumns(const SqlRow& c) {
    Row row;
    // A short result gives a default row with id 0 instead of reading past the end.
    if (c.size() < 10) return row;
    row.id = engine::SqlInt(c[0]);
    row.time = engine::SqlText(c[1]);
    row.source = engine::SqlText(c[2]);
    row.container = engine::SqlText(c[3]);
    row.result = engine::SqlText(c[4]);
    row.coinsBefore = engine::SqlReal(c[5]);
    row.coinsAfter = engine::SqlReal(c[6]);
    row.value = engine::SqlReal(c[7]);
    row.knife = engine::SqlInt(c[8]) != 0;
    row.giftIndex = static_cast<int>(engine::SqlInt(c[9], -1));
    return row;
}

// Empty fields print as "-", so a line always has seven words.
std::string Word(const std::string& text) {
    if (text.empty()) return "-";
    std::string out = text;
    // Line separates its fields with spaces, so a space or newline inside one would add words to
    // it.
    std::replace(out.begin(), out.end(), ' ', '_');
    std::replace(out.begin(), out.end(), '\n', '_');
    return out;
}

} // namespace

// The balance is read here, so call this before the action moves any coins; Gained measures from
// it.
Row Begin(const char* source) {
    Row row;
    row.source = source;
    row.coinsBefore = Storage::Coins();
    return row;
}

// Overwrites whatever time and coinsAfter the caller set. The insert is only queued, so the row
// waits for the store's next save.
void Record(Row row) {
    Declare();
    row.time = engine::Clock::FormatIso(engine::Clock::Now());
    row.coinsAfter = Storage::Coins();
    PlayerPrefs::QueueWrite(Insert(row, false));
}

std::string ContainerText(SimulatorType type, std::string_view id) {
    if (type == SimulatorType::Gift) return "gift";
    return std::string(SimulatorWord(type)) + ":" + std::string(id);
}

// Reverses ContainerText. Only the first colon splits, so "box:a:b" gives the id "a:b". On failure
// type and id keep the caller's values.
bool ParseContainer(std::string_view text, SimulatorType& type, std::string& id) {
    if (text == "gift") {
        type = SimulatorType::Gift;
        id.clear();
        return true;
    }
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view word = text.substr(0, colon);
    for (SimulatorType t : {SimulatorType::Case, SimulatorType::Box, SimulatorType::Fragment}) {
        if (word != SimulatorWord(t)) continue;
        type = t;
        id = std::string(text.substr(colon + 1));
        return true;
    }
    return false;
}

// An empty id leaves out the colon and a count of one or less leaves out the star: a case "1C"
// three times is "case:1C*3", two gifts without an id are "gift*2".
std::string ItemText(ItemType type, std::string_view id, int count) {
    const char* word = "weapon";
    switch (type) {
    case ItemType::Weapon:
        word = "weapon";
        break;
    case ItemType::Case:
        word = "case";
        break;
    case ItemType::Box:
        word = "box";
        break;
    case ItemType::Gift:
        word = "gift";
        break;
    case ItemType::Fragment:
        word = "fragment";
        break;
    }
    std::string text = id.empty() ? std::string(word) : std::string(word) + ":" + std::string(id);
    if (count > 1) text += "*" + std::to_string(count);
    return text;
}

// Narrowing to float can round whole amounts above 16777216.
std::string CoinsText(double amount) {
    return "coins:" + engine::json::FloatToJson(static_cast<float>(amount)).dump();
}

std::string EntryText(int storageId) {
    for (const StorageItem& e : Storage::GetStorage().storageItems)
        if (e.storageId == storageId) return ItemText(e.itemType, e.itemId);
    return {};
}

// Comparing each text with the first one found is enough to see a mix: two of case:1C give
// "case:1C*2", and a box among them makes it "entries*3". The inventory must still hold the
// entries, so call this before a sale removes them.
std::string EntriesText(const std::vector<int>& storageIds) {
    if (storageIds.empty()) return {};
    // One pass over the inventory, as a sale of everything names thousands of entries.
    std::unordered_set<int> wanted(storageIds.begin(), storageIds.end());
    std::string first;
    bool mixed = false, found = false;
    for (const StorageItem& e : Storage::GetStorage().storageItems) {
        if (!wanted.contains(e.storageId)) continue;
        std::string text = ItemText(e.itemType, e.itemId);
        if (!found)
            first = text;
        else if (text != first)
            mixed = true;
        found = true;
    }
    if (mixed) return "entries*" + std::to_string(storageIds.size());
    return storageIds.size() == 1 ? first : first + "*" + std::to_string(storageIds.size());
}

// Relies on rewards going to the end of the inventory: with 10 entries before and 12 now, places
// 10 and 11 are new. A balance that did not change adds no coin text.
std::string Gained(const Row& row, std::size_t entriesBefore) {
    const auto& items = Storage::GetStorage().storageItems;
    std::vector<int> added;
    for (std::size_t i = entriesBefore; i < items.size(); ++i)
        added.push_back(items[i].storageId);
    std::string text = EntriesText(added);
    double coins = Storage::Coins() - row.coinsBefore;
    if (coins != 0) text += (text.empty() ? "" : "+") + CoinsText(coins);
    return text;
}

std::vector<Row> Last(int n) {
    Declare();
    std::vector<Row> rows;
    // SQLite reads a negative LIMIT as no limit, so without this check -1 would fetch the whole
    // table.
    if (n <= 0) return rows;
    PlayerPrefs::Query({std::string("SELECT ") + kColumns + " FROM history ORDER BY id DESC LIMIT ?1",
                        {static_cast<long long>(n)}},
                       [&](const SqlRow& c) {
                           rows.push_back(FromColumns(c));
                           return true;
                       });
    // The query runs newest first so that LIMIT keeps the latest rows; this restores the
    // oldest-first order.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Passes rows on one by one without building a list here. afterId itself is excluded, so the last
// id seen can be passed to go on from there.
bool ForEach(const std::function<bool(const Row&)>& each, long long afterId) {
    Declare();
    return PlayerPrefs::Query(
        {std::string("SELECT ") + kColumns + " FROM history WHERE id > ?1 ORDER BY id", {afterId}},
        [&](const SqlRow& c) { return each(FromColumns(c)); });
}

std::vector<long long> Ids(const Filter& filter) {
    Declare();
    // WHERE 1 holds for every row, so each condition below can start with AND whether or not
    // another precedes it.
    engine::SqlStatement query{"SELECT id FROM history WHERE 1", {}};
    if (!filter.container.empty()) {
        query.args.push_back(filter.container);
        query.sql += " AND container = ?" + std::to_string(query.args.size());
    }
    // The argument count just after a push is the placeholder's number, so a container and two
    // results give ?1 and IN (?2, ?3). With no results this becomes IN (), which SQLite accepts
    // and which matches nothing, while byResult false matches any result.
    if (filter.byResult) {
        query.sql += " AND result IN (";
        for (std::size_t i = 0; i < filter.results.size(); ++i) {
            query.args.push_back(filter.results[i]);
            query.sql += (i ? ", ?" : "?") + std::to_string(query.args.size());
        }
        query.sql += ")";
    }
    query.sql += " ORDER BY id DESC";
    std::vector<long long> ids;
    PlayerPrefs::Query(query, [&](const SqlRow& c) {
        ids.push_back(engine::SqlInt(c[0]));
        return true;
    });
    return ids;
}

// SQL returns the matches in an order of its own, so they are gathered by id and then laid out as
// asked. The ids must be distinct, as each row is moved out of the map.
std::vector<Row> ByIds(const std::vector<long long>& ids) {
    Declare();
    std::vector<Row> rows;
    if (ids.empty()) return rows;
    engine::SqlStatement query{std::string("SELECT ") + kColumns + " FROM history WHERE id IN (", {}};
    query.args.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        query.args.emplace_back(std::in_place_type<long long>, ids[i]);
        query.sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    query.sql += ")";
    std::unordered_map<long long, Row> byId;
    PlayerPrefs::Query(query, [&](const SqlRow& c) {
        Row row = FromColumns(c);
        byId.emplace(row.id, std::move(row));
        return true;
    });
    for (long long id : ids)
        if (auto it = byId.find(id); it != byId.end()) rows.push_back(std::move(it->second));
    return rows;
}

// A container's smallest id is its first appearance, so min(id) is selected just for the ordering.
std::vector<std::string> Containers() {
    Declare();
    std::vector<std::string> containers;
    PlayerPrefs::Query({"SELECT container, min(id) AS first FROM history WHERE container != '' GROUP BY "
                        "container ORDER BY first",
                        {}},
                       [&](const SqlRow& c) {
                           containers.push_back(engine::SqlText(c[0]));
                           return true;
                       });
    return containers;
}

// SQL groups by the full text, so "case:1C" and "case:1C*3" arrive separately and are summed under
// one key: 100 and 300 coins make 400. The map leaves the answer sorted by text.
std::vector<std::pair<std::string, double>> ShopSpending() {
    Declare();
    std::map<std::string, double> spent;
    PlayerPrefs::Query(
        {"SELECT result, sum(coins_before - coins_after) FROM history WHERE source = ?1 GROUP BY "
         "result",
         {std::string(Source::kShop)}},
        [&](const SqlRow& c) {
            std::string result = engine::SqlText(c[0]);
            result = result.substr(0, result.find('*')); // "case:1C*3" is three of case:1C
            spent[result] += engine::SqlReal(c[1]);
            return true;
        });
    return {spent.begin(), spent.end()};
}

long long Count() {
    Declare();
    long long count = 0;
    PlayerPrefs::Query({"SELECT count(*) FROM history", {}}, [&](const SqlRow& c) {
        count = engine::SqlInt(c[0]);
        return false;
    });
    return count;
}

// After source, the history_openings index holds the grouped columns in this same order, so SQLite
// can group without a sort.
std::vector<OpeningGroup> OpeningGroups() {
    Declare();
    std::vector<OpeningGroup> groups;
    PlayerPrefs::Query({"SELECT container, result, gift_index, count(*), sum(value) FROM history"
                        " WHERE source = ?1 GROUP BY container, result, gift_index",
                        {std::string(Source::kOpen)}},
                       [&](const SqlRow& c) {
                           groups.push_back({engine::SqlText(c[0]), engine::SqlText(c[1]),
                                             static_cast<int>(engine::SqlInt(c[2], -1)), engine::SqlInt(c[3]),
                                             engine::SqlReal(c[4])});
                           return true;
                       });
    return groups;
}

// Ids stand for time here: after a knife in row 40, openings 41, 43 and 50 give 3, and rows of
// other sources in between do not count.
KnifeStreak SinceLastKnife() {
    Declare();
    KnifeStreak streak;
    long long lastKnife = 0;
    PlayerPrefs::Query(
        {"SELECT max(id) FROM history WHERE source = ?1 AND knife = 1", {std::string(Source::kOpen)}},
        [&](const SqlRow& c) {
            // max() over no rows still returns one row, holding NULL, so the value has to be
            // tested, not whether a row came.
            streak.anyKnife = !std::holds_alternative<std::monostate>(c[0]);
            lastKnife = engine::SqlInt(c[0]);
            return false;
        });
    PlayerPrefs::Query({"SELECT count(*) FROM history WHERE source = ?1 AND id > ?2",
                        {std::string(Source::kOpen), lastKnife}},
                       [&](const SqlRow& c) {
                           streak.openingsSince = engine::SqlInt(c[0]);
                           return false;
                       });
    return streak;
}

// The delete is queued first, or it would take the new rows with it. Rows with an id keep it and
// so their order; a row with id 0 gets one from the table.
void ReplaceAll(const std::vector<Row>& rows) {
    Declare();
    PlayerPrefs::QueueWrite({"DELETE FROM history", {}});
    for (const Row& row : rows)
        PlayerPrefs::QueueWrite(Insert(row, row.id > 0));
}

// Leaves out value, knife and giftIndex. Balances are rounded to float as in CoinsText, without
// its prefix.
std::string Line(const Row& row) {
    auto coins = [](double v) { return engine::json::FloatToJson(static_cast<float>(v)).dump(); };
    return std::to_string(row.id) + " " + Word(row.time) + " " + Word(row.source) + " " +
           Word(row.container) + " " + Word(row.result) + " " + coins(row.coinsBefore) + " " +
           coins(row.coinsAfter);
}

} // namespace DropHistory
