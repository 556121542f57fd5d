#pragma once
#include "game/data/DataBaseHandler.h"
#include "game/data/SimulatorType.h"
#include "game/storage/DropHistory.h"

#include <optional>
#include <string>
#include <vector>

// The openings of one container.
struct ContainerStats {
    std::string container; // as the history writes it
    SimulatorType type = SimulatorType::Case;
    std::string id;
    long long openings = 0;
    double spent =
        0; // what the shop took for the container (rewards, gifts and fragment trades cost nothing)
    double received = 0; // the sale value of what came out
};

// How often a tier came out against how often the exact odds say it would, over the same openings.
struct TierStats {
    const Rarity* tier = nullptr;
    long long observed = 0;
    double expected = 0;
};

// What the statistics screen shows, from the grouped openings of the history.
struct PlayerStats {
    std::vector<ContainerStats> containers; // the most opened first
    long long openings = 0;
    double spent = 0;
    double received = 0;
    // Where the player's drops stand among every player who opened the same containers, as a percentile
    // (50 is average luck, 90 luckier than nine players in ten); none before an opening that could have
    // given something else.
    std::optional<double> luckPercentile;
    DropHistory::KnifeStreak knife;
    std::vector<TierStats> tiers; // in the catalogue's tier order; tiers that can drop or came out
};

// Luck ranks each drop among its container's possible drops by sale value (ties counting half), which is
// uniform on average whatever the container; the sum over the openings is compared with its exact mean and
// variance under the odds, through the normal distribution.
// `spending` is the shop's take per container (DropHistory::ShopSpending); the total spent counts containers
// bought and not yet opened too.
PlayerStats BuildPlayerStats(const std::vector<DropHistory::OpeningGroup>& groups,
                             const DropHistory::KnifeStreak& knife, const Catalogue& catalogue,
                             const std::vector<std::pair<std::string, double>>& spending = {});
