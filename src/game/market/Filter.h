#pragma once
#include "game/common/Locale.h"

#include <memory>
#include <string>
#include <vector>

enum class FilterType { Rarity = 0, Collection = 1, Name = 2, Category = 3 };

// One market filter: a tier's chanceName, a collection's collectionName, a category word or typed text.
// Filters are told apart by identity, never by value: two records with equal fields are two filters, which is
// what lets a second tap on a chosen entry take away exactly the filter it added.
struct Filter {
    std::string name;
    FilterType type = FilterType::Name;
};

using FilterRef = std::shared_ptr<Filter>;
using FilterList = std::vector<FilterRef>;

inline FilterRef MakeFilter(std::string name, FilterType type) {
    return std::make_shared<Filter>(Filter{std::move(name), type});
}

// True when both lists hold the same filter records in the same order.
inline bool SameFilters(const FilterList& a, const FilterList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool ContainsFilter(const FilterList& list, const FilterRef& filter) {
    for (const FilterRef& f : list)
        if (f == filter) return true;
    return false;
}

// The five category words, in the order the filter panel shows them.
inline const std::vector<std::string>& FilterCategories() {
    static const std::vector<std::string> words = {"Weapon", "Knife", "Charm", "Sticker", "StatTrack"};
    return words;
}

// A category word as the player reads it; the filter itself keeps the word.
inline std::string CategoryName(const std::string& word) {
    std::string key = "filters.category.";
    for (char c : word)
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return Tr(key);
}
