/*
 * Decides whether a typed code is good and pays its reward. Redeem trims the text, folds it to a
 * key, refuses it when a marker for it exists, and looks for the same key among the document's
 * codes. On a match it writes the marker, grants by type, records a drop-history row and saves,
 * and the returned grant tells the caller what was given. Matching goes by Key; Lower serves the
 * lookup of older markers.
 */
#include "game/progression/PromocodeRedemption.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/RandomKnife.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"

#include <algorithm>

namespace {

// Writes the one-, two- or three-byte form, which covers code points up to U+FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Older markers are looked up by this mapping, so a changed result for one letter would make a
// code containing it look unused. 0xD7 is left out because it is the multiplication sign, and
// adding 0x20 would make it the division sign. 0x482 to 0x489 are a sign and combining marks, not
// letter pairs.
char32_t LowerLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20; // Latin-1
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;            // Cyrillic А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;            // Ѐ..Џ (Ё, Є, І, Ї)
    // Paired letters of the extended Cyrillic block (Ґ ґ and the rest): the upper case is the even one.
    if (c >= 0x460 && c <= 0x4BF && c % 2 == 0 && (c < 0x482 || c > 0x489)) return c + 1;
    return c;
}

// A count of 250 becomes 100 with a warning, 40 passes unchanged, and -3 becomes 0 without a log
// line.
int Clamp(int count, std::string_view what) {
    if (count > PromocodeRedemption::kMaxItems) {
        engine::Debug::LogWarning("Promo codes: a code asks for " + std::to_string(count) + " " +
                                  std::string(what) + "; it gives " +
                                  std::to_string(PromocodeRedemption::kMaxItems));
        return PromocodeRedemption::kMaxItems;
    }
    return std::max(count, 0);
}

} // namespace

std::string PromocodeRedemption::Lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(LowerLetter(b));
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) {
            // Five bits come from the lead byte and six from the continuation byte: D0 81 gives
            // (0x10 << 6) | 0x01 = 0x401, which folds to 0x451 and is written back as D1 91.
            char32_t c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
            AppendUtf8(out, LowerLetter(c));
            i += 2;
        } else {
            out += text[i]; // longer sequences and stray bytes have no case we fold
            ++i;
        }
    }
    return out;
}

std::string PromocodeRedemption::Clean(std::string_view typed) {
    return engine::unicode::Trim(typed);
}

std::string PromocodeRedemption::Key(std::string_view code) {
    return engine::unicode::Fold(Clean(code)).value_or(std::string());
}

// Either marker makes a code used: the folded key, which Redeem writes, or the older lower-case
// form. For text that is not UTF-8 the key is empty and just the second lookup is made.
bool PromocodeRedemption::Used(std::string_view code) {
    std::string key = Key(code);
    return (!key.empty() && engine::PlayerPrefs::HasKey(key)) ||
           engine::PlayerPrefs::HasKey(Lower(Clean(code)));
}

PromocodeResult PromocodeRedemption::Redeem(std::string_view typed, const PromocodeJson& document) {
    PromocodeResult result;
    std::string code = Clean(typed);
    if (code.empty()) return result;
    std::string key = Key(code);
    // Set ahead of the checks, so that each early return below reports a refusal.
    result.outcome = PromocodeOutcome::Refused;
    // An empty key must stop here: a document code that cannot be folded has an empty key too, and
    // the two would match.
    if (key.empty() || Used(code)) return result;
    // The first entry with the key wins. A later duplicate cannot be redeemed afterwards, because
    // both share one marker.
    auto match = std::find_if(document.promocodes.begin(), document.promocodes.end(),
                              [&](const Promocode& p) { return Key(p.promo) == key; });
    if (match == document.promocodes.end()) return result;

    result.outcome = PromocodeOutcome::Redeemed;
    PromocodeGrant& grant = result.grant;
    // The marker and the reward are committed together: a crash can neither pay twice nor lose the reward.
    Storage::Batch batch;
    DropHistory::Row row = DropHistory::Begin(DropHistory::Source::kPromo);
    // Taken before the grants below add items, because Gained is handed the earlier size.
    const std::size_t entriesBefore = Storage::GetStorage().storageItems.size();
    row.container = "code:" + key;
    // Written before the type is looked at, so a code of an unknown type is used up as well. Used
    // asks only whether the key exists.
    engine::PlayerPrefs::SetString(key, "");
    if (match->type == "Coins") {
        grant.kind = PromocodeGrant::Kind::Coins;
        // Coins have no upper limit here, unlike cases and gifts, which go through Clamp.
        grant.count = std::max(match->count, 0);
        if (match->count < 0)
            engine::Debug::LogWarning("Promo codes: \"" + match->promo +
                                      "\" gives a negative amount; it gives 0");
        Storage::AddMoney(static_cast<float>(grant.count));
    } else if (match->type == "Case") {
        grant.kind = PromocodeGrant::Kind::Case;
        grant.caseId = match->value;
        grant.count = Clamp(match->count, "cases");
        // The record is for the caller's display, and the grant points into the catalogue instead
        // of copying it; the items are added by id.
        for (const Case& c : DataBaseHandler::CaseDatabase().cases)
            if (c.caseId == match->value) {
                grant.caseRecord = &c;
                break;
            }
        if (!grant.caseRecord)
            engine::Debug::LogWarning("Promo codes: \"" + match->promo + "\" gives case \"" + match->value +
                                      "\", which the catalogue does not have");
        for (int i = 0; i < grant.count; ++i)
            Storage::AddItem(ItemType::Case, match->value);
    } else if (match->type == "Knife") {
        grant.kind = PromocodeGrant::Kind::Knife;
        // The document's count plays no part: one knife is given, or none when the draw returns
        // null, and then grant.count stays 0.
        grant.knife = DrawRandomKnife();
        if (grant.knife) {
            grant.count = 1;
            Storage::AddItem(ItemType::Weapon, std::to_string(grant.knife->id));
        } else {
            engine::Debug::LogWarning("Promo codes: \"" + match->promo +
                                      "\" gives a knife, but the catalogue has none; nothing is given");
        }
    } else if (match->type == "Gift") {
        grant.kind = PromocodeGrant::Kind::Gift;
        grant.count = Clamp(match->count, "gifts");
        for (int i = 0; i < grant.count; ++i)
            Storage::AddItem(ItemType::Gift, "");
    } else {
        engine::Debug::LogWarning("Promo codes: \"" + match->promo + "\" has the unknown type \"" +
                                  match->type + "\"; it is used up and gives nothing");
    }
    row.result = DropHistory::Gained(row, entriesBefore);
    DropHistory::Record(row);
    Storage::Save(); // the marker alone, when the reward changed nothing else
    engine::Debug::Log("Promo codes: \"" + key + "\" redeemed");
    return result;
}
