/*
 * Turns a whole save into one text file and back, and does the same for the index of a backup kept
 * in parts. Both forms open with the same header lines and close with a checksum line over all the
 * bytes before it. Writing appends to one string, so each hash covers exactly what stands above
 * it. Reading walks a cursor over the bytes: the header first, then the closing checksum, then the
 * records or part lines. The readers of whole files and indexes fill a local result and hand it
 * over at the end, so a refused file leaves the caller's output as it was, with a reason in the
 * error text.
 */
#include "game/storage/SaveFile.h"

#include "engine/json/JsonUtility.h"

#include <bit>
#include <charconv>
#include <cstdio>

namespace save_file {
namespace {

// The trailing space is part of the match, so the version number starts right behind it.
constexpr std::string_view kMagic = "ironvale-save ";

// Pads with zeros to 16 digits, so 255 becomes "00000000000000ff". The readers count on that fixed
// width; the buffer's 17th byte is for the closing zero.
std::string Hex(std::uint64_t value) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
    return buf;
}

// The whole text must be the number: "12x", " 12", "+12" and an empty text fail, and so does a
// value too large for T.
template <class T> bool Number(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Demands the exact number of digits, so a shortened hash is refused instead of being read as a
// smaller number.
bool HexNumber(std::string_view text, std::uint64_t& out, std::size_t digits) {
    if (text.size() != digits) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

// Appends one record: a line with the tag and both lengths in bytes, then the two texts with
// nothing between them. Key "coins" with value "42" under the tag "p i" becomes "p i 5 2", a line
// break, "coins42" and a line break. As the lengths mark the ends, keys and values may themselves
// hold spaces or line breaks.
void Framed(std::string& out, std::string_view head, std::string_view first, std::string_view second) {
    out += head;
    out += ' ';
    out += std::to_string(first.size());
    out += ' ';
    out += std::to_string(second.size());
    out += '\n';
    out += first;
    out += second;
    out += '\n';
}

// Reads the file line by line and frame by frame, never past its end.
class Cursor {
  public:
    // Keeps a view, not a copy: the text must outlive the cursor and the views it hands out.
    explicit Cursor(std::string_view text) : text_(text) {}
    // A last line without its line break counts as missing, and the position then stays where it
    // was.
    bool Line(std::string_view& line) {
        std::size_t nl = text_.find('\n', at_);
        if (nl == std::string_view::npos) return false;
        line = text_.substr(at_, nl - at_);
        at_ = nl + 1;
        return true;
    }
    // Compares with what is left rather than adding to the position, since a huge length from a
    // damaged file could overflow the sum. The position never passes the end, so the subtraction
    // cannot wrap.
    bool Bytes(std::size_t count, std::string_view& out) {
        if (count > text_.size() - at_) return false;
        out = text_.substr(at_, count);
        at_ += count;
        return true;
    }
    bool Newline() { return at_ < text_.size() && text_[at_++] == '\n'; }
    std::size_t at() const { return at_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// "name value" with the expected name.
bool Field(Cursor& c, std::string_view name, std::string_view& value) {
    // The length test comes before the look at the character behind the name. An empty value is
    // accepted as long as the space is there: "what " passes, "what" does not.
    std::string_view line;
    if (!c.Line(line) || line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ' ')
        return false;
    value = line.substr(name.size() + 1);
    return true;
}

// Takes versions from 1 to kPartedVersion. A newer format is refused here, before its other header
// lines are read, so the player hears about the version and not about damage.
bool Version(std::string_view first, int& version, std::string& error) {
    if (first.substr(0, kMagic.size()) != kMagic || !Number(first.substr(kMagic.size()), version) ||
        version < 1) {
        error = "it is not a save file of this game";
        return false;
    }
    if (version > kPartedVersion) {
        error = "it was written by a newer version of the game (format " + std::to_string(version) +
                "; this one reads formats up to " + std::to_string(kPartedVersion) + ")";
        return false;
    }
    return true;
}

// Reads the fields in the fixed order HeaderText writes them; a change to one needs the same
// change in the other. Some fields of the header are filled before a later one may fail, so its
// contents count only when this returns true.
bool HeaderLines(Cursor& c, Header& out, std::string& error) {
    std::string_view first, made, sequence, coins, items, what;
    if (!c.Line(first)) {
        error = "it is not a save file of this game";
        return false;
    }
    if (!Version(first, out.version, error)) return false;
    float coinValue = 0;
    if (!Field(c, "made", made) || !Field(c, "sequence", sequence) || !Number(sequence, out.sequence) ||
        !Field(c, "coins", coins) || !Field(c, "items", items) || !Number(items, out.items) ||
        !Field(c, "what", what)) {
        error = "its header is damaged";
        return false;
    }
    // Parsing with exceptions turned off gives a value that is not a number for unreadable text,
    // which the next test refuses.
    engine::json::Json parsed = engine::json::Json::parse(coins, nullptr, false);
    if (!parsed.is_number()) {
        error = "its header is damaged";
        return false;
    }
    coinValue = parsed.get<float>();
    out.made = std::string(made);
    out.coins = coinValue;
    out.what = std::string(what);
    if (out.version == kPartedVersion) {
        std::string_view generation;
        if (!Field(c, "generation", generation) || !Number(generation, out.generation)) {
            error = "its header is damaged";
            return false;
        }
    }
    return true;
}

// The texts for made and what go in unframed, so they must not contain a line break: the rest
// would be read as the next field.
std::string HeaderText(const Header& h, int version) {
    std::string out(kMagic);
    out += std::to_string(version);
    out += "\nmade " + h.made + "\nsequence " + std::to_string(h.sequence) + "\ncoins " +
           engine::json::FloatToJson(h.coins).dump() + "\nitems " + std::to_string(h.items) + "\nwhat " +
           h.what + "\n";
    if (version == kPartedVersion) out += "generation " + std::to_string(h.generation) + "\n";
    return out;
}

} // namespace

// The result can be passed as the seed for the following bytes: hashing "ab" gives the same as
// hashing "b" seeded with the hash of "a". Empty input returns the seed. The bytes are taken as
// unsigned so that values above 127 do not spread their sign into the upper bits.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Write(const Contents& contents) {
    const Header& h = contents.header;
    // An estimate to spare reallocations; tables are not counted, and the string grows if it falls
    // short.
    std::size_t size = 256;
    for (const auto& p : contents.prefs)
        size += p.key.size() + 32 +
                (std::holds_alternative<std::string>(p.value) ? std::get<std::string>(p.value).size() : 12);
    std::string out;
    out.reserve(size);
    out += HeaderText(h, kVersion);
    // The records hash starts behind the header, so two saves with the same records in the same
    // order share it even when their sequence or time differs.
    const std::size_t recordsStart = out.size();
    for (const auto& p : contents.prefs) {
        if (const int* i = std::get_if<int>(&p.value)) {
            Framed(out, "p i", p.key, std::to_string(*i));
        } else if (const float* f = std::get_if<float>(&p.value)) {
            // Stores the float's bits as eight hex digits, so that it comes back exactly: 1.0 is
            // written as "3f800000".
            char bits[9];
            std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<std::uint32_t>(*f));
            Framed(out, "p f", p.key, bits);
        } else {
            Framed(out, "p s", p.key, std::get<std::string>(p.value));
        }
    }
    for (const Table& t : contents.tables) {
        // Rows follow their table directly and repeat its name, which Read checks against the
        // table it opened last.
        Framed(out, "t", t.name, t.columns);
        for (const std::string& row : t.rows)
            Framed(out, "r", t.name, row);
    }
    out += "records " + Hex(Fnv1a(std::string_view(out).substr(recordsStart))) + "\n";
    // Comes last because it also covers the records line.
    out += "checksum " + Hex(Fnv1a(out)) + "\n";
    return out;
}

// Needs just the beginning of a file, up to the end of its header lines, and checks no checksum.
bool ReadHeader(std::string_view start, Header& out, std::string& error) {
    Cursor c(start);
    return HeaderLines(c, out, error);
}

// Takes the stored hash from the last 51 bytes without computing it again, so the end of a file is
// enough. Returns an empty string when the text is too short or has no records line there.
std::string RecordsHash(std::string_view bytes) {
    // The two last lines are "records X" and "checksum Y", each of fixed length.
    constexpr std::size_t kTail = 8 + 16 + 1 + 9 + 16 + 1;
    if (bytes.size() < kTail) return "";
    std::string_view tail = bytes.substr(bytes.size() - kTail);
    if (tail.substr(0, 8) != "records ") return "";
    return std::string(tail.substr(8, 16));
}

namespace {

// Checks the last line, "checksum X", against every byte before it; where that line starts.
bool ClosingChecksum(std::string_view bytes, std::size_t& checksumAt, std::string& error) {
    constexpr std::size_t kChecksumLine = 9 + 16 + 1;
    // The tests below run from left to right, and the length test comes first, so a file shorter
    // than the 26 bytes of the line never reaches the substr calls. The line must also start right
    // after a line break.
    checksumAt = bytes.size() >= kChecksumLine ? bytes.size() - kChecksumLine : 0;
    std::uint64_t stored = 0;
    if (bytes.size() < kChecksumLine || bytes.back() != '\n' || bytes.substr(checksumAt, 9) != "checksum " ||
        (checksumAt > 0 && bytes[checksumAt - 1] != '\n') ||
        !HexNumber(bytes.substr(checksumAt + 9, 16), stored, 16)) {
        error = "it is cut short (it does not end with its checksum)";
        return false;
    }
    if (Fnv1a(bytes.substr(0, checksumAt)) != stored) {
        error = "it has been changed since it was written (its checksum does not match)";
        return false;
    }
    return true;
}

// Recognises the damaged header by the exact message from HeaderLines, so both texts must change
// together.
bool StartOfFile(Cursor& c, std::string_view bytes, Header& header, std::string& error) {
    if (HeaderLines(c, header, error)) return true;
    // A file cut inside its first lines says so rather than calling itself foreign.
    if (error == "its header is damaged" && bytes.find("\nchecksum ") == std::string_view::npos)
        error = "it is cut short";
    return false;
}

} // namespace

// The name depends on the hash alone, so indexes that list the same hash point to the same file.
std::string PartName(std::uint64_t hash) {
    return Hex(hash) + ".part";
}

std::string WriteIndex(const Index& index) {
    Header h = index.header;
    h.version = kPartedVersion;
    std::string out = HeaderText(h, kPartedVersion);
    // 30 bytes for each part line cover its 23 fixed characters and a size of up to seven digits.
    out.reserve(out.size() + 48 + index.parts.size() * 30);
    out += "whole " + std::to_string(index.wholeSize) + " " + Hex(index.wholeHash) + "\n";
    for (const PartRef& p : index.parts)
        out += "part " + Hex(p.hash) + " " + std::to_string(p.size) + "\n";
    out += "checksum " + Hex(Fnv1a(out)) + "\n";
    return out;
}

// Checks the index itself, not the parts it names: their hashes and the hash of the whole are
// handed on for the caller to compare. The parts keep the order of their lines.
bool ReadIndex(std::string_view bytes, Index& out, std::string& error) {
    Index result;
    Cursor c(bytes);
    if (!StartOfFile(c, bytes, result.header, error)) return false;
    if (result.header.version != kPartedVersion) {
        error = "it is not a backup kept in parts";
        return false;
    }
    std::size_t checksumAt = 0;
    if (!ClosingChecksum(bytes, checksumAt, error)) return false;
    std::string_view whole;
    std::size_t space = 0;
    if (!Field(c, "whole", whole) || (space = whole.find(' ')) == std::string_view::npos ||
        !Number(whole.substr(0, space), result.wholeSize) ||
        !HexNumber(whole.substr(space + 1), result.wholeHash, 16)) {
        error = "its contents are damaged (the size of the whole)";
        return false;
    }
    std::size_t total = 0;
    // The closing checksum is known to start a line, so the part lines end exactly there.
    while (c.at() < checksumAt) {
        std::string_view part;
        PartRef ref;
        // The shortest part line has 16 hex digits, a space and one digit, 18 characters. The
        // total never exceeds the whole, so the subtraction cannot wrap: with a whole of 100 and
        // 60 already counted, a part of 50 is refused because 40 are left.
        if (!Field(c, "part", part) || part.size() < 18 || part[16] != ' ' ||
            !HexNumber(part.substr(0, 16), ref.hash, 16) || !Number(part.substr(17), ref.size) ||
            ref.size == 0 || ref.size > result.wholeSize - total) {
            error = "its contents are damaged (a part line cannot be read)";
            return false;
        }
        total += ref.size;
        result.parts.push_back(ref);
    }
    // The loop refuses too much; this catches too little. A whole of size 0 with no parts passes.
    if (total != result.wholeSize) {
        error = "its contents are damaged (its parts do not make up the whole)";
        return false;
    }
    out = std::move(result);
    return true;
}

// Takes the single-file format alone; an index is refused even when it is intact.
bool Read(std::string_view bytes, Contents& out, std::string& error) {
    Contents result;
    Cursor c(bytes);
    if (!StartOfFile(c, bytes, result.header, error)) return false;
    if (result.header.version != kVersion) {
        error = "its contents are damaged (an index where a whole save was expected)";
        return false;
    }
    // The checksum line closes the file: a file cut anywhere lacks it, a changed byte breaks it.
    std::size_t checksumAt = 0;
    if (!ClosingChecksum(bytes, checksumAt, error)) return false;
    const std::size_t recordsStart = c.at();
    auto damaged = [&](const std::string& what) {
        error = "its contents are damaged (" + what + ")";
        return false;
    };
    std::string_view line;
    while (true) {
        std::size_t lineStart = c.at();
        if (!c.Line(line)) return damaged("a record runs past the end");
        // Record contents are skipped by length, so a value containing the text "records " is not
        // mistaken for this line. The hash stops at the line's own start, as it did when written.
        if (line.substr(0, 8) == "records ") {
            std::uint64_t records = 0;
            if (!HexNumber(line.substr(8), records, 16) ||
                Fnv1a(bytes.substr(recordsStart, lineStart - recordsStart)) != records)
                return damaged("the records do not match their hash");
            break;
        }
        // "<tag> <first> <second>", with the tag "p i", "p f", "p s", "t" or "r".
        std::size_t lastSpace = line.rfind(' ');
        std::size_t midSpace =
            lastSpace == std::string_view::npos ? lastSpace : line.rfind(' ', lastSpace - 1);
        std::size_t firstLength = 0, secondLength = 0;
        if (midSpace == std::string_view::npos ||
            !Number(line.substr(midSpace + 1, lastSpace - midSpace - 1), firstLength) ||
            !Number(line.substr(lastSpace + 1), secondLength))
            return damaged("a record line cannot be read");
        std::string_view tag = line.substr(0, midSpace), first, second;
        if (!c.Bytes(firstLength, first) || !c.Bytes(secondLength, second) || !c.Newline())
            return damaged("a record runs past the end");
        if (tag == "p i") {
            int value = 0;
            if (!Number(second, value)) return damaged("the integer of \"" + std::string(first) + "\"");
            result.prefs.push_back({std::string(first), value});
        } else if (tag == "p f") {
            std::uint64_t bits = 0;
            // Exactly eight digits fit 32 bits, so the cast below loses nothing.
            if (!HexNumber(second, bits, 8)) return damaged("the number of \"" + std::string(first) + "\"");
            result.prefs.push_back(
                {std::string(first), std::bit_cast<float>(static_cast<std::uint32_t>(bits))});
        } else if (tag == "p s") {
            result.prefs.push_back({std::string(first), std::string(second)});
        } else if (tag == "t") {
            result.tables.push_back({std::string(first), std::string(second), {}});
        } else if (tag == "r") {
            // A row joins the table opened last, so rows of different tables cannot be mixed.
            if (result.tables.empty() || result.tables.back().name != first)
                return damaged("a row of the table \"" + std::string(first) + "\" comes before its columns");
            result.tables.back().rows.emplace_back(second);
        } else {
            return damaged("an unknown record");
        }
    }
    // One line may remain, the checksum already verified above, and it must end the file.
    if (!c.Line(line) || c.at() != bytes.size()) return damaged("something follows the records");
    out = std::move(result);
    return true;
}

// Searches from the front, so the first of two equal keys wins; null when the key is absent. The
// pointer leads into the contents and holds as long as their prefs are neither changed nor
// destroyed.
const engine::PlayerPrefs::Value* Find(const Contents& contents, std::string_view key) {
    for (const auto& p : contents.prefs)
        if (p.key == key) return &p.value;
    return nullptr;
}

} // namespace save_file
