#pragma once
#include <cstdint>

namespace Common {
// The pages the tab column of the main menu opens.
enum class LeftButtonType : std::int32_t { Profile = 0, Inventory = 1, PresentAds = 2, Settings = 3 };
} // namespace Common
