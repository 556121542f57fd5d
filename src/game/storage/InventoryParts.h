#pragma once
#include "engine/prefs/SqlValue.h"
#include "game/storage/StorageItem.h"

#include <cstddef>
#include <string>
#include <vector>

// The inventory's entries as the save document writes them, kept in runs of entries each encoded once and
// again only when one of its entries goes or comes, so a save of a long inventory encodes a few entries.
// A run ends after an entry whose storage id is picked by a hash (or at a length limit), so the same entries
// are cut the same way in every run of the game and the store finds the parts it already holds.
class InventoryParts {
  public:
    // Every entry is encoded afresh at the next Parts.
    void Reset();
    // The last of `items` was just appended.
    void Appended(const std::vector<StorageItem>& items);
    // The entries that were at these places (ascending) were just removed.
    void Removed(const std::vector<std::size_t>& places);
    // The entries array's contents (what lies between its brackets) as parts, in order; `items` is the list
    // the calls above describe.
    void AppendParts(const std::vector<StorageItem>& items, engine::TextParts& out);

    // One entry as the document writes it.
    static void AppendEntry(std::string& out, const StorageItem& entry);
    static void AppendInt(std::string& out, long long value);
    // A JSON string: plain printable ASCII as it is, anything else escaped (invalid UTF-8 replaced).
    static void AppendString(std::string& out, const std::string& text);

  private:
    struct Run {
        std::size_t count = 0;
        engine::TextPart text; // null when it must be encoded again
        bool leadingComma = false;
    };
    bool EndsRun(const std::vector<StorageItem>& items, std::size_t last, std::size_t count) const;
    void Build(const std::vector<StorageItem>& items);

    std::vector<Run> runs_;
    bool valid_ = false;
};
