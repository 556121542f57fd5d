#pragma once

// The kind of an inventory entry, stored as its integer value in the save.
enum class ItemType { Weapon = 0, Case = 1, Box = 2, Gift = 3, Fragment = 4 };
