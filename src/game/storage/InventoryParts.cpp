/*
 * Turns the inventory into pieces of JSON text for the save and keeps them between saves. Build
 * cuts the entries into runs, Appended and Removed adjust the counts and drop the text of the runs
 * they touch, and AppendParts encodes what lacks text and hands out every run. The list is not
 * kept here, so changes to it must be reported as they happen or followed by Reset.
 */
#include "game/storage/InventoryParts.h"

#include "engine/json/JsonUtility.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

namespace {

// About 256 entries a run (some 12 KB of text), never more than 2048.
constexpr std::uint64_t kRunMask = 0xff;
constexpr std::size_t kRunLimit = 2048;

// Mixes the id so that neighbouring ids cut independently, then cuts when the low eight bits are
// zero, about once in 256. Changing the mixing would move the cuts and so alter the stored parts.
bool Cuts(int storageId) {
    auto z = static_cast<std::uint64_t>(static_cast<std::uint32_t>(storageId)) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return ((z ^ (z >> 31)) & kRunMask) == 0;
}

} // namespace

void InventoryParts::AppendInt(std::string& out, long long value) {
    char buf[24];
    // A long long needs at most 20 characters with its sign, so the buffer always suffices.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

void InventoryParts::AppendString(std::string& out, const std::string& text) {
    bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        // Valid UTF-8 stays unescaped, and replace keeps dump from throwing on invalid bytes.
        out += engine::json::Json(text).dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
    }
}

void InventoryParts::AppendEntry(std::string& out, const StorageItem& e) {
    out += "{\"itemType\":";
    AppendInt(out, static_cast<int>(e.itemType));
    out += ",\"itemId\":";
    AppendString(out, e.itemId);
    out += ",\"storageId\":";
    AppendInt(out, e.storageId);
    out += '}';
}

void InventoryParts::Reset() {
    runs_.clear();
    valid_ = false;
}

bool InventoryParts::EndsRun(const std::vector<StorageItem>& items, std::size_t last,
                             std::size_t count) const {
    return count >= kRunLimit || Cuts(items[last].storageId);
}

void InventoryParts::Build(const std::vector<StorageItem>& items) {
    runs_.clear();
    std::size_t count = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (EndsRun(items, i, ++count)) {
            runs_.push_back({count, nullptr, false});
            count = 0;
        }
    if (count > 0) runs_.push_back({count, nullptr, false});
    valid_ = true;
}

// Counts one entry per call. The entry before the new one tells whether its run had ended; with no
// runs there is none to look at, so that test comes second.
void InventoryParts::Appended(const std::vector<StorageItem>& items) {
    if (!valid_ || items.empty()) return;
    const std::size_t before = items.size() - 1;
    if (runs_.empty() || EndsRun(items, before - 1, runs_.back().count)) {
        runs_.push_back({1, nullptr, false});
    } else {
        ++runs_.back().count;
        runs_.back().text.reset();
    }
}

void InventoryParts::Removed(const std::vector<std::size_t>& places) {
    if (!valid_ || places.empty()) return;
    // Each place is where the entry was before any of these removals; the runs still count them all.
    std::size_t runStart = 0, run = 0;
    std::vector<std::size_t> taken(runs_.size(), 0);
    // One walk suffices as the places ascend: with runs of 200 and 300, places 10, 250 and 260
    // leave 199 and 298.
    for (std::size_t place : places) {
        while (run < runs_.size() && place >= runStart + runs_[run].count) {
            runStart += runs_[run].count;
            ++run;
        }
        if (run == runs_.size()) { // a place the runs do not know: start again from the entries
            Reset();
            return;
        }
        ++taken[run];
    }
    for (std::size_t r = 0; r < runs_.size(); ++r)
        if (taken[r] > 0) {
            runs_[r].count -= taken[r];
            runs_[r].text.reset();
        }
    // Appended needs the last run to hold the last entry, so empty runs cannot stay.
    std::erase_if(runs_, [](const Run& r) { return r.count == 0; });
}

void InventoryParts::AppendParts(const std::vector<StorageItem>& items, engine::TextParts& out) {
    std::size_t total = 0;
    for (const Run& r : runs_)
        total += r.count;
    // A differing total reveals an unreported change; an edit that keeps the number goes unnoticed
    // and needs Reset.
    if (!valid_ || total != items.size()) Build(items);
    std::size_t at = 0;
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        Run& run = runs_[r];
        const bool comma = r > 0;
        // Runs after the first begin with the comma that joins them to the one before. When the
        // first run goes, the next one is encoded again without it.
        if (!run.text || run.leadingComma != comma) {
            std::string text;
            text.reserve(run.count * 48 + 1);
            for (std::size_t i = 0; i < run.count; ++i) {
                if (comma || i > 0) text += ',';
                AppendEntry(text, items[at + i]);
            }
            run.text = std::make_shared<const std::string>(std::move(text));
            run.leadingComma = comma;
        }
        out.push_back(run.text);
        at += run.count;
    }
}
