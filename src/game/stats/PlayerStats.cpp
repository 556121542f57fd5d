/*
 * Condenses grouped openings into totals, per-container lines, tier counts and a luck percentile.
 * The first pass adds up the groups and, for containers it can parse, ranks each recorded drop
 * within a cached odds sheet. Later passes add the expected tier counts and the spending, then
 * order the results. Tiers and gifts are matched by address, so a single catalogue must serve the
 * whole call.
 */
#include "game/stats/PlayerStats.h"

#include "game/data/CatalogueLookup.h"
#include "game/stats/OddsSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// A container's drops with the mid-rank of each by sale value, and the variance of that rank.
struct RankedSheet {
    OddsSheet sheet;
    std::vector<double> rank; // per row, in [0, 1]
    double variance = 0;
};

// The mid-rank is the chance of a cheaper drop plus half the chance of an equal one. With values
// 1, 1 and 5 at 0.5, 0.3 and 0.2, the first two rank 0.8 / 2 = 0.4 and the last 0.8 + 0.1 = 0.9. A
// sheet with no total chance keeps rank 0.5 and variance 0, so it cannot sway the luck.
RankedSheet Rank(OddsSheet sheet) {
    RankedSheet ranked;
    const std::vector<OddsRow>& rows = sheet.rows;
    double total = sheet.total();
    ranked.rank.assign(rows.size(), 0.5);
    if (total > 0) {
        double squares = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double below = 0, same = 0;
            for (const OddsRow& other : rows) {
                if (other.value < rows[i].value) below += other.probability;
                if (other.value == rows[i].value) same += other.probability;
            }
            ranked.rank[i] = (below + same / 2) / total;
            squares += rows[i].probability / total * ranked.rank[i] * ranked.rank[i];
        }
        // The weighted mean of mid-ranks is 0.5, hence the 0.25 taken off; in the example above,
        // 0.29 - 0.25 = 0.04. The floor at 0 absorbs rounding when all drops are worth the same.
        ranked.variance = std::max(0.0, squares - 0.25);
    }
    // Must come last: the loop reads the rows through a reference into this sheet.
    ranked.sheet = std::move(sheet);
    return ranked;
}

// The odds row an opening's recorded drop is; nothing when the catalogue no longer has it.
std::optional<std::size_t> RowOf(const OddsSheet& sheet, const DropHistory::OpeningGroup& group,
                                 const std::vector<Gift>& gifts) {
    // An index outside the gift list leaves no gift, and then no gift row can match.
    const Gift* gift = group.giftIndex >= 0 && static_cast<std::size_t>(group.giftIndex) < gifts.size()
                           ? &gifts[static_cast<std::size_t>(group.giftIndex)]
                           : nullptr;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const OddsRow& row = sheet.rows[i];
        if (row.gift) {
            if (gift && row.gift == gift) return i;
            continue;
        }
        if (!row.weapon) continue;
        // A weapon is recognised by the id after the first colon, so a result ending in ":17"
        // matches weapon 17.
        std::size_t colon = group.result.find(':');
        if (colon != std::string::npos && group.result.substr(colon + 1) == std::to_string(row.weapon->id))
            return i;
    }
    return std::nullopt;
}

// The normal distribution's cumulative probability; the complementary error function keeps
// precision in the lower tail. A z of 0 gives 0.5.
double NormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

} // namespace

PlayerStats BuildPlayerStats(const std::vector<DropHistory::OpeningGroup>& groups,
                             const DropHistory::KnifeStreak& knife, const Catalogue& catalogue,
                             const std::vector<std::pair<std::string, double>>& spending) {
    PlayerStats stats;
    stats.knife = knife;
    std::map<std::string, ContainerStats> byContainer;
    std::unordered_map<std::string, RankedSheet> sheets;
    std::unordered_map<const Rarity*, TierStats> tiers;
    double rankSum = 0, rankMean = 0, rankVariance = 0;

    for (const DropHistory::OpeningGroup& group : groups) {
        if (group.count <= 0) continue;
        ContainerStats& c = byContainer[group.container];
        bool known = DropHistory::ParseContainer(group.container, c.type, c.id);
        c.container = group.container;
        c.openings += group.count;
        c.received += group.value;
        stats.openings += group.count;
        stats.received += group.value;
        // A container that cannot be parsed still counts in the totals and gets its own line, but
        // has no odds to compare with.
        if (!known) continue;
        auto [it, added] = sheets.try_emplace(group.container);
        if (added) it->second = Rank(BuildOddsSheet(c.type, c.id, catalogue));
        const RankedSheet& ranked = it->second;
        std::optional<std::size_t> row = RowOf(ranked.sheet, group, catalogue.gifts.gifts);
        if (!row) continue;
        // Every opening in the group adds its rank, a mean of 0.5 and its container's variance;
        // variances add because openings are treated as independent.
        rankSum += static_cast<double>(group.count) * ranked.rank[*row];
        rankMean += static_cast<double>(group.count) * 0.5;
        rankVariance += static_cast<double>(group.count) * ranked.variance;
        if (const Rarity* tier = ranked.sheet.rows[*row].tier) tiers[tier].observed += group.count;
    }

    for (auto& [text, c] : byContainer) {
        auto sheet = sheets.find(text);
        if (sheet == sheets.end()) continue;
        const OddsSheet& odds = sheet->second.sheet;
        double total = odds.total();
        if (total <= 0) continue;
        // 200 openings at a chance of 0.05 add 10 expected drops to the tier; dividing by the
        // total normalises chances that do not sum to 1.
        for (const OddsRow& row : odds.rows)
            if (row.tier)
                tiers[row.tier].expected += static_cast<double>(c.openings) * row.probability / total;
    }

    for (const auto& [container, coins] : spending) {
        stats.spent += coins;
        if (auto it = byContainer.find(container); it != byContainer.end()) it->second.spent += coins;
    }
    for (auto& [text, c] : byContainer)
        stats.containers.push_back(c);
    // Equal counts keep the map's order, which is by container text.
    std::stable_sort(
        stats.containers.begin(), stats.containers.end(),
        [](const ContainerStats& a, const ContainerStats& b) { return a.openings > b.openings; });

    for (const Rarity& tier : catalogue.rarities.rarities) {
        auto it = tiers.find(&tier);
        if (it == tiers.end()) continue;
        it->second.tier = &tier;
        stats.tiers.push_back(it->second);
    }

    // Zero variance means no ranked opening could have gone otherwise, and the percentile stays
    // unset. A rank sum of 52 against a mean of 50 with variance 4 is one deviation up, about the
    // 84th percentile.
    if (rankVariance > 0)
        stats.luckPercentile = 100.0 * NormalCdf((rankSum - rankMean) / std::sqrt(rankVariance));
    return stats;
}
