#pragma once
#include "game/data/Weapon.h"

#include <optional>

// The market's trades. The market buys and sells at the bare catalogue price; stickers and charms on a sold
// weapon are not paid for. Each trade changes coins, inventory and its battle-pass counters in one save.
namespace MarketTrade {

// A purchase runs only when the balance covers the price (exactly the price is enough).
bool CanAfford(float price, float coins);
// The figure shown as the market price: price × kCommissionMarkup, for display only.
float PriceWithoutCommission(float price);

// The oldest inventory entry, weapon or fragment, that is a copy of the record.
std::optional<int> OldestCopy(const Weapon& weapon);

// The copy a sale takes: the chosen entry while it is still an owned copy of the record; otherwise the
// plainest copy (the fewest stickers and charms, which the market does not pay for), the oldest of those.
std::optional<int> CopyToSell(const Weapon& weapon, std::optional<int> chosen);
// The stickers and charm applied to an entry.
int Decorations(int storageId);
// How many entries are copies of the record.
int OwnedCopies(const Weapon& weapon);

// Buys one copy: counts the purchase, takes the price and adds a new entry (a fragment entry for a fragment
// record) with no customisation. Refused, with a log line and nothing changed, when the record cannot be
// traded (price below zero) or the balance is short. Returns the new entry's storage id.
std::optional<int> Buy(const Weapon& weapon);

// Sells the entry: removes it with its customisation, pays the catalogue price and counts the sale. Refused,
// with a log line and nothing changed, when the entry is not an owned copy of the record or the record
// cannot be traded.
bool Sell(const Weapon& weapon, int storageId);

} // namespace MarketTrade
