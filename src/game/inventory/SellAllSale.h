#pragma once
#include <vector>

namespace SellAll {

// What selling every weapon of the inventory at once covers: the entries it removes and their total value.
struct Sale {
    std::vector<int> storageIds; // in storage order
    float total = 0;             // single-precision sum in storage order
};

// The sale of the current inventory. Only weapon entries are sold, each for its catalogue price plus the
// prices above zero of its stickers and charm. An entry that names no catalogue weapon, or one that cannot be
// sold (negative price), is kept: the sale neither removes it nor counts it.
Sale PlanSale();

// The sticker and charm value that selling all adds to one entry: the catalogue prices above zero of the
// items applied to it (a single sale counts every price, ItemRules::AppliedItemsPrice).
float AppliedItemsPriceAboveZero(int storageId);

// The amount selling all pays for a total: 80 % of it.
float Payout(float total);

// Removes the sale's entries with their customisations and pays the amount, in one save: the store holds
// either the inventory before the sale or the whole sale, never a part of it.
void Complete(const Sale& sale, float payment);

} // namespace SellAll
