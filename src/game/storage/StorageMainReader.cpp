/*
 * Turns the text of the two save documents into records, trying an exact match of the expected
 * layout first and a full parse second. Written moves a cursor through the text and gives up at
 * the first character that does not fit; that is no error, only the signal to use the slower
 * reader. For the main document that reader is Handler, which fills the record as nlohmann::json
 * reports each token; for the customisations it is document_check::Read. The main document is
 * built in a local record and moved to the caller only on success, so a failed read leaves the
 * caller's record as it was.
 */
#include "game/storage/StorageMainReader.h"
#include "game/storage/DocumentCheck.h"

#include "engine/json/JsonUtility.h"
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// A member may repeat; as in the JSON utility, the last one is the one read, so a member's kind is judged
// only once its object ends and no later copy can replace it.
class Handler : public nlohmann::json_sax<Json> {
  public:
    explicit Handler(StorageMain& out) : out_(out) {}

    bool null() override { return Scalar(Kind::Other); }
    bool boolean(bool) override { return Scalar(Kind::Other); }
    bool number_integer(number_integer_t v) override {
        integer_ = v;
        number_ = static_cast<double>(v);
        return Scalar(Kind::Integer);
    }
    // Values above the long long range are clamped to its maximum, since a plain cast could turn
    // 2^63 negative. The clamped value still fails FitsInt, while number_ keeps the true magnitude
    // for coins.
    bool number_unsigned(number_unsigned_t v) override {
        integer_ = v > static_cast<number_unsigned_t>(std::numeric_limits<long long>::max())
                       ? std::numeric_limits<long long>::max()
                       : static_cast<long long>(v);
        number_ = static_cast<double>(v);
        return Scalar(Kind::Integer);
    }
    bool number_float(number_float_t v, const string_t&) override {
        number_ = v;
        return Scalar(Kind::Float);
    }
    bool string(string_t& v) override {
        // The pointer is good only during this callback; Scalar uses it before returning.
        string_ = &v;
        return Scalar(Kind::String);
    }
    bool binary(binary_t&) override { return Scalar(Kind::Other); }

    bool start_object(std::size_t) override {
        // Inside a skipped value only the depth is tracked: for an unknown member holding
        // {"a":[1]}, skip_ goes 1, 2, 1, 0.
        if (skip_ > 0) return ++skip_, true;
        if (level_ == Level::Before) return level_ = Level::Top, true;
        if (level_ == Level::Items) {
            out_.storageItems.emplace_back();
            // The pending faults belong to one entry, so they start empty for each new one.
            for (std::string& p : itemPending_)
                p.clear();
            level_ = Level::Item;
            return true;
        }
        return Nested();
    }
    bool end_object() override {
        if (skip_ > 0) return EndSkip();
        if (level_ == Level::Item) {
            // An entry's fault moves up to the list instead of failing at once, because a later
            // "storageItems" could still replace the whole list. A fault already held stays, so
            // with bad members in entries 1 and 4 the message names entry 1.
            for (const std::string& p : itemPending_)
                if (!p.empty() && topPending_[kItems].empty()) topPending_[kItems] = p;
            level_ = Level::Items;
            return true;
        }
        level_ = Level::Done;
        // No later copy can replace a member now, so a remaining fault becomes final. Coins are
        // checked first, whatever their order in the text.
        for (const std::string& p : topPending_)
            if (!p.empty()) return Fail(p);
        return true;
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        if (level_ == Level::Before) return Fail("the document is not a JSON object");
        if (level_ == Level::Top && field_ == Field::StorageItems) {
            // A repeated list starts over, so entries of the earlier copy do not mix with the
            // later ones.
            out_.storageItems.clear();
            field_ = Field::None;
            level_ = Level::Items;
            return true;
        }
        if (level_ == Level::Items) {
            SetPending(topPending_[kItems], "");
            return skip_ = 1, true;
        }
        return Nested();
    }
    bool end_array() override {
        // With skip_ at 0 the array that ends can only be the inventory list, as other arrays are
        // entered through skip_.
        if (skip_ > 0) return EndSkip();
        level_ = Level::Top;
        return true;
    }
    // Remembers which member the next value belongs to; the names are looked up by level, so
    // "coins" inside an entry is unknown. With "coins":"x","coins":5 the first value leaves a
    // fault, the second key clears it, and 5 is read.
    bool key(string_t& k) override {
        if (skip_ > 0) return true;
        if (level_ == Level::Top) {
            field_ = k == "coins" ? Field::Coins : k == "storageItems" ? Field::StorageItems : Field::Unknown;
        } else {
            field_ = k == "itemType"    ? Field::ItemType
                     : k == "itemId"    ? Field::ItemId
                     : k == "storageId" ? Field::StorageId
                                        : Field::Unknown;
        }
        // A repeated member replaces the earlier one, and the earlier one's fault with it.
        if (std::string* p = Pending(field_)) p->clear();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        if (error.empty()) error = "not valid JSON";
        return false;
    }

    std::string error;

  private:
    // Before moves to Top at the opening brace, Top to Items at the inventory array, Items to Item
    // for an entry and back, and Top to Done at the last brace.
    enum class Level { Before, Top, Items, Item, Done };
    // None means no member awaits a value; Unknown means one does, but its value is ignored
    // whatever its kind.
    enum class Field { None, Unknown, Coins, StorageItems, ItemType, ItemId, StorageId };
    enum class Kind { Integer, Float, String, Other };
    static constexpr std::size_t kCoins = 0, kItems = 1;

    // Returning false stops the parser at once, so this is for faults that no later text can undo.
    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    // Inside an entry the record already holds it, hence the minus 1; between entries the size
    // itself is the index. After two entries, a bare number in the list is reported as
    // storageItems[2].
    std::string Where(const char* member) const {
        if (level_ == Level::Top) return member;
        return "storageItems[" + std::to_string(out_.storageItems.size() - (level_ == Level::Item ? 1 : 0)) +
               "]" + (*member ? std::string(".") + member : std::string());
    }
    void SetPending(std::string& pending, const char* member) {
        pending = "the member \"" + Where(member) + "\" has the wrong kind";
    }
    std::string* Pending(Field field) {
        switch (field) {
        case Field::Coins:
            return &topPending_[kCoins];
        case Field::StorageItems:
            return &topPending_[kItems];
        case Field::ItemType:
            return &itemPending_[0];
        case Field::ItemId:
            return &itemPending_[1];
        case Field::StorageId:
            return &itemPending_[2];
        default:
            return nullptr;
        }
    }
    // Returns true so that parsing goes on: a later copy may replace the member, and a syntax
    // error further on is reported in place of this fault.
    bool WrongKind(Field field, const char* member) {
        if (std::string* p = Pending(field)) SetPending(*p, member);
        return true;
    }
    const char* FieldName(Field field) const {
        switch (field) {
        case Field::Coins:
            return "coins";
        case Field::StorageItems:
            return "storageItems";
        case Field::ItemType:
            return "itemType";
        case Field::ItemId:
            return "itemId";
        case Field::StorageId:
            return "storageId";
        default:
            return "";
        }
    }
    // An object or array where a member's value starts: skipped, and a fault for every known member.
    bool Nested() {
        Field field = field_;
        field_ = Field::None;
        skip_ = 1;
        if (field != Field::Unknown) WrongKind(field, FieldName(field));
        return true;
    }
    bool EndSkip() {
        if (--skip_ == 0) field_ = Field::None;
        return true;
    }
    static bool FitsInt(long long v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    // Common end of the callbacks for simple values: stores the value in the member named by the
    // last key, or records a fault. The entry members use back(), which is there because key()
    // selects them only inside an entry.
    bool Scalar(Kind kind) {
        if (skip_ > 0) return true;
        if (level_ == Level::Before) return Fail("the document is not a JSON object");
        if (level_ == Level::Items) {
            SetPending(topPending_[kItems], "");
            return true;
        }
        Field field = field_;
        field_ = Field::None;
        switch (field) {
        // The bound is halfway between the largest float and 2^128: below it a double still rounds
        // to a finite float, from it upwards it would become infinity. The negated test refuses a
        // NaN too.
        case Field::Coins:
            // Through double, as the JSON utility reads a float.
            if ((kind != Kind::Integer && kind != Kind::Float) || !(std::fabs(number_) < 0x1.ffffffp+127))
                return WrongKind(field, "coins");
            out_.coins = static_cast<float>(number_);
            return true;
        case Field::ItemType:
            if (kind != Kind::Integer || !FitsInt(integer_)) return WrongKind(field, "itemType");
            out_.storageItems.back().itemType = static_cast<ItemType>(integer_);
            return true;
        case Field::StorageId:
            if (kind != Kind::Integer || !FitsInt(integer_)) return WrongKind(field, "storageId");
            out_.storageItems.back().storageId = static_cast<int>(integer_);
            return true;
        case Field::ItemId:
            if (kind != Kind::String) return WrongKind(field, "itemId");
            out_.storageItems.back().itemId = std::move(*string_);
            return true;
        case Field::StorageItems:
            return WrongKind(field, "storageItems");
        default:
            return true;
        }
    }

    StorageMain& out_;
    Level level_ = Level::Before;
    Field field_ = Field::None;
    // Depth inside a value being ignored; 0 means tokens are being read normally.
    int skip_ = 0;
    long long integer_ = 0;
    double number_ = 0;
    string_t* string_ = nullptr;
    // Faults that a repeated member can still cancel, for coins and the list; empty means none.
    std::string topPending_[2];
    std::string itemPending_[3];
};

// A save document exactly as this game writes it, read without the JSON library: members in their order, no
// spaces, whole numbers of at most 15 digits, item ids and names without escapes. Anything else is left to
// the full readers, which give the same record for what this one reads.
class Written {
  public:
    explicit Written(std::string_view text) : text_(text) {}

    // On false the record may be half filled, so callers pass one they can throw away.
    bool Read(StorageMain& out) {
        double coins = 0;
        if (!Take("{\"coins\":") || !Number(coins) || !(std::fabs(coins) < 0x1.ffffffp+127) ||
            !Take(",\"storageItems\":["))
            return false;
        out.coins = static_cast<float>(coins);
        out.storageItems.clear();
        // Only an estimate to save reallocations: 4800 characters reserve 100 entries, and the
        // vector still grows past that.
        out.storageItems.reserve(text_.size() / 48);
        if (!Take("]")) {
            do {
                StorageItem& e = out.storageItems.emplace_back();
                long long type = 0, id = 0;
                if (!Take("{\"itemType\":") || !Integer(type) || !Take(",\"itemId\":\"") ||
                    !Plain(e.itemId) || !Take(",\"storageId\":") || !Integer(id) || !Take("}"))
                    return false;
                e.itemType = static_cast<ItemType>(type);
                e.storageId = static_cast<int>(id);
            } while (Take(","));
            if (!Take("]")) return false;
        }
        // Anything after the closing brace, even a line break, sends the text to the full reader.
        return Take("}") && at_ == text_.size();
    }

    bool Read(CustomStorage& out) {
        out.CustomDataItem.clear();
        if (!Take("{\"CustomDataItem\":[")) return false;
        if (!Take("]")) {
            do {
                CustomData& d = out.CustomDataItem.emplace_back();
                long long id = 0, statTrak = 0;
                if (!Take("{\"StorageId\":") || !Integer(id) || !Take(",\"CustomName\":\"") ||
                    !Plain(d.CustomName) || !Take(",\"StatTrak\":") || !Integer(statTrak) ||
                    !Take(",\"CustomElementData\":["))
                    return false;
                d.StorageId = static_cast<int>(id);
                d.StatTrak = static_cast<int>(statTrak);
                if (!Take("]")) {
                    do {
                        CustomElementData& e = d.CustomElementData.emplace_back();
                        long long item = 0;
                        if (!Take("{\"itemId\":") || !Integer(item) || !Take(",\"position\":{\"x\":") ||
                            !Float(e.position.x) || !Take(",\"y\":") || !Float(e.position.y) ||
                            !Take(",\"z\":") || !Float(e.position.z) || !Take("}}"))
                            return false;
                        e.itemId = static_cast<int>(item);
                    } while (Take(","));
                    if (!Take("]")) return false;
                }
                if (!Take("}")) return false;
            } while (Take(","));
            if (!Take("]")) return false;
        }
        return Take("}") && at_ == text_.size();
    }

  private:
    bool Float(float& out) {
        double v = 0;
        if (!Number(v) || !(std::fabs(v) < 0x1.ffffffp+127)) return false;
        out = static_cast<float>(v);
        return true;
    }
    // Moves the cursor only on a match, so a failed Take(",") or Take("]") can be followed by
    // another attempt at the same place.
    bool Take(std::string_view what) {
        if (text_.substr(at_, what.size()) != what) return false;
        at_ += what.size();
        return true;
    }
    // JSON's integer grammar: an optional minus, then 0 or digits without a leading zero.
    std::size_t IntegerDigits(std::size_t from) const {
        std::size_t i = from;
        if (i < text_.size() && text_[i] == '-') ++i;
        if (i >= text_.size() || text_[i] < '0' || text_[i] > '9') return 0;
        // A leading 0 ends the number: for 007 the length is 1, and the next Take then fails on
        // the second 0.
        if (text_[i] == '0') return i + 1 - from;
        while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9')
            ++i;
        return i - from;
    }
    bool Integer(long long& out) {
        std::size_t n = IntegerDigits(at_);
        // The longest int, -2147483648, has 11 characters, so longer text cannot fit, and what
        // passes cannot overflow long long.
        if (n == 0 || n > 11) return false;
        const char* first = text_.data() + at_;
        auto [end, ec] = std::from_chars(first, first + n, out);
        if (ec != std::errc() || end != first + n) return false;
        if (out < std::numeric_limits<int>::min() || out > std::numeric_limits<int>::max()) return false;
        at_ += n;
        return true;
    }
    // Accepts JSON's number grammar, in which a point or an exponent needs at least one digit
    // after it: 2000.5 and 2e3 pass, 2000. does not.
    bool Number(double& out) {
        std::size_t i = at_ + IntegerDigits(at_);
        if (i == at_) return false;
        auto digits = [&] {
            std::size_t from = i;
            while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9')
                ++i;
            return i > from;
        };
        if (i < text_.size() && text_[i] == '.' && (++i, !digits())) return false;
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            ++i;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
            if (!digits()) return false;
        }
        const bool whole = i == at_ + IntegerDigits(at_);
        // Whole numbers of up to 15 digits are exact in a double; longer ones are left to the full
        // reader.
        if (whole && i - at_ > 15) return false;
        const char* first = text_.data() + at_;
        auto [end, ec] = std::from_chars(first, text_.data() + i, out);
        // A number outside double's range, such as 1e999, is refused here.
        if (ec != std::errc() || end != text_.data() + i) return false;
        // A whole number is read as an integer, which has no negative zero.
        if (whole && out == 0) out = 0;
        at_ = i;
        return true;
    }
    // Printable ASCII up to the closing quote.
    bool Plain(std::string& out) {
        std::size_t i = at_;
        while (i < text_.size()) {
            auto c = static_cast<unsigned char>(text_[i]);
            if (c == '"') break;
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++i;
        }
        if (i >= text_.size()) return false;
        out.assign(text_.data() + at_, i - at_);
        // Steps over the closing quote as well, which is why the text expected after a name starts
        // with a comma. The opening quote was taken with the member name.
        at_ = i + 1;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool ReadStorageMain(std::string_view text, StorageMain& out, std::string& error) {
    // The JSON library takes a NUL byte for the end of its input, so whatever follows one would go
    // unnoticed.
    if (text.find('\0') != std::string_view::npos) {
        error = engine::json::kNulByteError;
        return false;
    }
    {
        StorageMain written;
        if (Written(text).Read(written)) {
            out = std::move(written);
            return true;
        }
    }
    StorageMain record;
    // A missing member is not a fault: a document without coins reads as 2000, and one without a
    // list as an empty inventory.
    record.coins = 2000;
    Handler handler(record);
    // The last argument makes the parse strict, so text after the document's end is an error.
    bool ok = Json::sax_parse(text.begin(), text.end(), &handler, Json::input_format_t::json, true);
    if (!ok) {
        error = handler.error.empty() ? "not valid JSON" : handler.error;
        return false;
    }
    out = std::move(record);
    return true;
}

bool ReadCustomStorage(std::string_view text, CustomStorage& out, std::string& error) {
    CustomStorage written;
    // A failed quick read leaves out and error untouched; document_check::Read then decides the
    // outcome, also for text with a NUL byte.
    if (text.find('\0') == std::string_view::npos && Written(text).Read(written)) {
        out = std::move(written);
        return true;
    }
    return document_check::Read(text, out, error);
}
