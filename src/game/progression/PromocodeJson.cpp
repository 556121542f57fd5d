/*
 * Turns the promo-code document into the list of codes that can be offered. Parse repairs bytes
 * that are not UTF-8, reads the JSON, and passes each list entry through Problem, which fills a
 * Promocode and returns either an empty string or the reason to skip it. A fault in the document
 * as a whole yields an empty list, while a fault in one entry costs that entry alone. "Case" codes
 * are checked against the catalogue as it stands when Parse runs.
 */
#include "game/progression/PromocodeJson.h"

#include "engine/core/Debug.h"
#include "engine/text/Unicode.h"
#include "game/data/DataBaseHandler.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The text with every byte that is not UTF-8 replaced by U+FFFD, so one bad code does not make the whole
// document unreadable; `replaced` tells whether any was.
std::string Repaired(const std::string& text, bool& replaced) {
    replaced = false;
    if (engine::unicode::IsValid(text)) return text;
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        // The longest valid prefix from here is kept; one bad byte becomes one replacement.
        std::size_t n = 1;
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte announces the length: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A stray
        // continuation byte keeps n at 1 and fails IsValid. In C3 22, a lead byte cut off by a
        // closing quote, only C3 is replaced, so the quote survives and the JSON keeps its
        // structure.
        if (b >= 0xC0) n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (b < 0x80 ||
            (i + n <= text.size() && engine::unicode::IsValid(std::string_view(text).substr(i, n)))) {
            out.append(text, i, b < 0x80 ? 1 : n);
            i += b < 0x80 ? 1 : n;
        } else {
            out += kReplacement;
            replaced = true;
            ++i;
        }
    }
    return out;
}

std::string Text(const nlohmann::json& element, const char* member) {
    auto it = element.find(member);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool CaseExists(const std::string& caseId) {
    for (const Case& c : DataBaseHandler::CaseDatabase().cases)
        if (c.caseId == caseId) return true;
    return false;
}

// Why a code of the document cannot be offered; empty when it can.
std::string Problem(const nlohmann::json& element, bool repaired, Promocode& code) {
    if (!element.is_object()) return "it is not an object";
    auto promo = element.find("promo");
    if (promo == element.end() || !promo->is_string()) return "its \"promo\" is not a text";
    // Filled before the later checks, so that Parse can quote the code in its log line when it is
    // skipped.
    code.promo = promo->get<std::string>();
    code.type = Text(element, "type");
    code.value = Text(element, "value");
    // U+FFFD counts against a code only after a repair; a document that was valid UTF-8 throughout
    // may contain that character itself.
    if (repaired && (code.promo.find(kReplacement) != std::string::npos ||
                     code.type.find(kReplacement) != std::string::npos ||
                     code.value.find(kReplacement) != std::string::npos))
        return "it holds bytes that are not UTF-8";
    if (engine::unicode::Trim(code.promo).empty()) return "its code is empty";
    if (code.type == "Knife") return {}; // a knife code's count is not read
    auto count = element.find("count");
    // A missing count is accepted and stays 0.
    if (count != element.end()) {
        if (!count->is_number_integer()) return "its count " + count->dump() + " is not a whole number";
        // The parser holds a whole number without a minus sign as unsigned, so each branch
        // compares in the type that is held. 3000000000 exceeds INT_MAX (2147483647) and is
        // refused before get<int> could narrow it; -1 takes the signed branch and fails the lower
        // bound.
        if (count->is_number_unsigned()
                ? count->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)
                : (count->get<long long>() < 0 || count->get<long long>() > INT_MAX))
            return "its count " + count->dump() + " is out of range";
        code.count = count->get<int>();
    }
    if (code.type == "Case" && !CaseExists(code.value))
        return "it gives case \"" + code.value + "\", which the catalogue does not have";
    return {};
}

} // namespace

PromocodeJson PromocodeJson::Parse(const std::string& text) {
    if (text.empty()) {
        engine::Debug::LogWarning(
            "Promo codes: the remote configuration holds no \"promocodes\" value; no code "
            "is valid");
        return {};
    }
    bool repaired = false;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing,
    // hence the is_discarded test below.
    nlohmann::json raw = nlohmann::json::parse(Repaired(text, repaired), nullptr, false);
    if (raw.is_discarded() || !raw.is_object()) {
        engine::Debug::LogWarning(std::string("Promo codes: the \"promocodes\" value is ") +
                                  (raw.is_discarded() ? "not valid JSON" : "not a JSON object") +
                                  "; no code is valid");
        return {};
    }
    auto list = raw.find("promocodes");
    if (list == raw.end() || !list->is_array()) {
        engine::Debug::LogWarning(
            "Promo codes: the \"promocodes\" value has no list of codes; no code is valid");
        return {};
    }
    PromocodeJson document;
    // The logged number is the position in the document's list, counted from 1 with skipped
    // entries included, so it need not match the place in promocodes.
    for (std::size_t i = 0; i < list->size(); ++i) {
        Promocode code;
        std::string problem = Problem((*list)[i], repaired, code);
        if (!problem.empty()) {
            // Left out rather than offered: typing it would burn the code for nothing.
            engine::Debug::LogWarning(
                "Promo codes: code " + std::to_string(i + 1) + " (" +
                (code.promo.empty() ? std::string("no text") : "\"" + code.promo + "\"") +
                ") is skipped: " + problem);
            continue;
        }
        document.promocodes.push_back(std::move(code));
    }
    return document;
}

// Blanks around a code are not counted, in line with redemption, which trims both the typed and
// the stored code; an empty list gives 0.
std::size_t PromocodeJson::LongestCode() const {
    std::size_t longest = 0;
    for (const Promocode& code : promocodes)
        longest = std::max(longest, engine::unicode::Length(engine::unicode::Trim(code.promo)));
    return longest;
}
