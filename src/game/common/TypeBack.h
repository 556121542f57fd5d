#pragma once

// Where the back button of the result and inspect screens leads.
enum class TypeBack { Inventory = 0, MarketItem = 1 };
// Where the market item screen returns to.
enum class ReturnTypeMarketItem { Inventory = 0, Market = 1 };
