#pragma once
#include "engine/core/Event.h"

#include <string>

// Skins the player locked from a tile's menu, to keep them: a locked entry is left out of selling all and
// cannot be sold, crafted or traded until it is unlocked. The locks are one preference of their own,
// "LockedItems": "storageId/itemId" tokens joined by commas, so an id the inventory gives again to another
// item does not inherit a lock.
namespace ItemLocks {

inline constexpr const char* kKey = "LockedItems";

bool IsLocked(int storageId, const std::string& itemId);
// Whether the inventory entry of that storage id is locked (false when there is none).
bool IsLocked(int storageId);
// Locks or unlocks the entry and saves.
void SetLocked(int storageId, const std::string& itemId, bool locked);
// Raised after a lock changed, for figures that leave locked skins out (the sell-all total).
inline engine::Event<> onChanged;

} // namespace ItemLocks
