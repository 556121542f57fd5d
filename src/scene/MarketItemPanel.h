#pragma once
#include "engine/core/GameObject.h"

// The market item screen "MarketItemPanel": the item large, its seller rows, and the buy, sell and
// short-of-coins confirmations over it.
engine::GameObject* BuildMarketItemPanel(engine::GameObject* canvas);
