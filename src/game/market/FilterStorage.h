#pragma once
#include "game/market/Filter.h"

// The filters in force on the market. Empty at start-up and never saved: the set lasts until the game exits.
class FilterStorage {
  public:
    static const FilterList& Filters() { return _filters; }
    // Replaces the whole set with these filters, in order.
    static void SetFilters(const FilterList& filters) { _filters = filters; }
    // Takes this very filter out; a filter that is not in the set changes nothing.
    static void RemoveFilter(const FilterRef& filter) {
        for (auto it = _filters.begin(); it != _filters.end(); ++it)
            if (*it == filter) {
                _filters.erase(it);
                return;
            }
    }

  private:
    static inline FilterList _filters;
};
