#pragma once

// The numbers the market is tuned by, in one place.

// The price shown beside a sale as the price before the market's commission: the sale price times this.
inline constexpr float kCommissionMarkup = 1.2f;
