#include "game/storage/ItemLocks.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/storage/Storage.h"

#include <set>
#include <sstream>

namespace ItemLocks {
namespace {

std::string Token(int storageId, const std::string& itemId) {
    return std::to_string(storageId) + "/" + itemId;
}

// The parsed tokens of the stored text; parsed again only when the text changed (a sale of everything
// asks once per entry).
const std::set<std::string>& Tokens() {
    static std::string parsedFrom;
    static std::set<std::string> tokens;
    std::string text = engine::PlayerPrefs::GetString(kKey);
    if (text != parsedFrom) {
        tokens.clear();
        std::stringstream in(text);
        for (std::string token; std::getline(in, token, ',');)
            if (!token.empty()) tokens.insert(token);
        parsedFrom = std::move(text);
    }
    return tokens;
}

} // namespace

bool IsLocked(int storageId, const std::string& itemId) {
    const auto& tokens = Tokens();
    return !tokens.empty() && tokens.count(Token(storageId, itemId)) > 0;
}

bool IsLocked(int storageId) {
    if (Tokens().empty()) return false;
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        if (entry.storageId == storageId) return IsLocked(storageId, entry.itemId);
    return false;
}

void SetLocked(int storageId, const std::string& itemId, bool locked) {
    std::set<std::string> tokens = Tokens();
    // Locks of entries that left the inventory go, so the text stays as long as the locked skins.
    std::set<std::string> present;
    for (const StorageItem& entry : Storage::GetStorage().storageItems)
        present.insert(Token(entry.storageId, entry.itemId));
    std::string text;
    if (locked)
        tokens.insert(Token(storageId, itemId));
    else
        tokens.erase(Token(storageId, itemId));
    for (const std::string& token : tokens) {
        if (!present.count(token)) continue;
        if (!text.empty()) text += ',';
        text += token;
    }
    engine::PlayerPrefs::SetString(kKey, text);
    Storage::Save();
    onChanged.Raise();
}

} // namespace ItemLocks
