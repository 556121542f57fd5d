#pragma once
#include <cstdint>
#include <string>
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

// The total of PlanSale, kept between calls: each entry is priced once, when it first appears, so a call
// after a sale or an opening walks the storage ids rather than looking every entry up, and a call with the
// save unchanged does nothing.
class SaleTotal {
  public:
    float Total();

  private:
    struct Entry {
        int storageId = 0;
        float price = -1;       // below 0: not sold
        std::uint64_t item = 0; // the item, told apart from another under the same id given again
        bool unknown = false;
    };
    std::vector<Entry> entries_; // in storage order
    std::uint64_t loads_ = 0, revision_ = 0;
    unsigned catalogue_ = 0;
    std::string locks_;
    bool known_ = false;
    float total_ = 0;
    int unknown_ = 0;
};

// The sticker and charm value that selling all adds to one entry: the catalogue prices above zero of the
// items applied to it (a single sale counts every price, ItemRules::AppliedItemsPrice).
float AppliedItemsPriceAboveZero(int storageId);

// The amount selling all pays for a total: 80 % of it.
float Payout(float total);

// Removes the sale's entries with their customisations and pays the amount, in one save: the store holds
// either the inventory before the sale or the whole sale, never a part of it.
void Complete(const Sale& sale, float payment);

} // namespace SellAll
