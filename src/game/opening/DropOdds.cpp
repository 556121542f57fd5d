#include "game/opening/DropOdds.h"

#include "game/opening/OpeningTunables.h"

namespace {
// The share of StatTrak draws the redraw keeps.
constexpr double kStatTrakSurvival = (100 - kStatTrakRedrawPercent) / 100.0;
} // namespace

std::vector<DropChance> DropOdds::Of(const DropTable& table) {
    std::vector<DropChance> out;
    if (!table.CanDrop()) return out;
    // Weight of each outcome in one attempt; what is left over is the chance of drawing again.
    double total = 0;
    for (const DropTable::Tier& tier : table.tiers()) {
        if (tier.rolls == 0 || tier.size() == 0) continue;
        const double each = (tier.rolls / 100.0) / static_cast<double>(tier.size());
        for (const Gift* g : tier.gifts) {
            out.push_back({nullptr, g, each, tier.rarity});
            total += each;
        }
        for (const Weapon* w : tier.weapons) {
            double p = w->isStatTrack ? each * kStatTrakSurvival : each;
            out.push_back({w, nullptr, p, tier.rarity});
            total += p;
        }
    }
    // With 80 rolls on one plain weapon and 20 on one StatTrak weapon, the weights are 0.8 and
    // 0.04; dividing by 0.84 gives about 0.952 and 0.048.
    for (DropChance& c : out)
        c.probability /= total;
    return out;
}

double DropOdds::ExpectedPrice(const DropTable& table) {
    double ev = 0;
    for (const DropChance& c : Of(table))
        if (c.weapon && c.weapon->price > 0)
            ev += c.probability * c.weapon->price; // unsellable is worth nothing
    return ev;
}
