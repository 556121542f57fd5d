/*
 * Checks the save file format as bytes in memory: one sample is written with save_file::Write,
 * then read back, cut short, edited or given a new checksum before save_file::Read sees it. Read
 * answers with a bool, an output Contents and an error text; a refusal must give its reason and
 * leave the output alone. The edits search for literal text of the written sample, so a change to
 * Sample can make them miss their target.
 */
#include "game/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::PlayerPrefs;

// The header's coins and items are set by hand and do not follow the inventory text, which holds
// one entry while the header says 2: they must come back as given, not be worked out again.
save_file::Contents Sample() {
    save_file::Contents c;
    c.header = {save_file::kVersion, "2026-12-23T10:00:00", 7, 1234.5f, 2, "export"};
    c.prefs = {
        {"Storage",
         std::string(R"({"coins":1234.5,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})")},
        {"Count", 41},
        {"Volume", 0.1f},
        {"Odd", std::numeric_limits<float>::quiet_NaN()},
        // Keys and texts with newlines, spaces and bytes that are not text come back as they were.
        {"key with\nnewline", std::string("line one\nline two\0zero", 22)},
        {"Empty", std::string()},
        {"Lowest", std::numeric_limits<int>::min()},
    };
    c.tables = {{"history", R"(["time","source"])", {R"(["2026-12-23T10:00:00","case"])", R"([1,"x\ny"])"}},
                {"empty", "[]", {}}};
    return c;
}

TEST(SaveFileTest, EveryValueKindAndTableRowComesBackExactly) {
    save_file::Contents in = Sample();
    std::string bytes = save_file::Write(in);
    save_file::Contents out;
    std::string error;
    ASSERT_TRUE(save_file::Read(bytes, out, error)) << error;
    EXPECT_EQ(out.header.made, in.header.made);
    EXPECT_EQ(out.header.sequence, 7);
    EXPECT_EQ(out.header.coins, 1234.5f);
    EXPECT_EQ(out.header.items, 2);
    EXPECT_EQ(out.header.what, "export");
    ASSERT_EQ(out.prefs.size(), in.prefs.size());
    for (std::size_t i = 0; i < in.prefs.size(); ++i) {
        SCOPED_TRACE(in.prefs[i].key);
        EXPECT_EQ(out.prefs[i].key, in.prefs[i].key);
        ASSERT_EQ(out.prefs[i].value.index(), in.prefs[i].value.index());
        // NaN is not equal to itself, so comparing the variants would fail for "Odd" even when it
        // came back right; floats are compared by their bits. The index check above keeps std::get
        // from throwing on another kind.
        if (const float* f = std::get_if<float>(&in.prefs[i].value))
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(out.prefs[i].value)),
                      std::bit_cast<std::uint32_t>(*f));
        else
            EXPECT_EQ(out.prefs[i].value, in.prefs[i].value);
    }
    ASSERT_EQ(out.tables.size(), 2u);
    EXPECT_EQ(out.tables[0].name, "history");
    EXPECT_EQ(out.tables[0].columns, in.tables[0].columns);
    EXPECT_EQ(out.tables[0].rows, in.tables[0].rows);
    EXPECT_TRUE(out.tables[1].rows.empty());

    save_file::Header header;
    // The header has to be readable from the first 120 bytes, with the checksum at the end out of
    // reach.
    ASSERT_TRUE(save_file::ReadHeader(bytes.substr(0, 120), header, error)) << error;
    EXPECT_EQ(header.coins, 1234.5f);
    EXPECT_EQ(save_file::RecordsHash(bytes).size(), 16u);
}

// A file cut at any byte is refused, never read as a smaller save.
TEST(SaveFileTest, AFileCutAnywhereIsRefused) {
    std::string bytes = save_file::Write(Sample());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        save_file::Contents out;
        std::string error;
        ASSERT_FALSE(save_file::Read(std::string_view(bytes).substr(0, length), out, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    save_file::Contents out;
    EXPECT_FALSE(save_file::Read(bytes.substr(0, bytes.size() / 2), out, error));
    EXPECT_EQ(error, "it is cut short (it does not end with its checksum)");
}

TEST(SaveFileTest, ChangedForeignAndNewerFilesAreRefusedWithTheirReason) {
    const std::string good = save_file::Write(Sample());
    // Each edit starts from a new copy of the good bytes. "1234.5," and "9999.5," have the same
    // length, so the record's frame still fits and the checksum has to tell. The format edit
    // leaves a stale checksum too, yet must be answered with the version, so the version is looked
    // at first.
    auto changed = [&](std::string from, std::string to) {
        std::string bytes = good;
        std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"a coin amount edited", changed("1234.5,", "9999.5,"), "it has been changed since it was written"},
        {"the header's balance edited", changed("coins 1234.5", "coins 9234.5"),
         "it has been changed since it was written"},
        {"a newer format", changed("ironvale-save 1", "ironvale-save 3"),
         "it was written by a newer version of the game (format 3; this one reads formats up to 2)"},
        {"another program's file", "{\"coins\":5}\n", "it is not a save file of this game"},
        {"an empty file", "", "it is not a save file of this game"},
        {"text after the checksum", good + "more\n", "it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_file::Contents out;
        out.header.made = "untouched";
        std::string error;
        EXPECT_FALSE(save_file::Read(c.bytes, out, error));
        EXPECT_EQ(error.substr(0, std::string(c.reason).size()), c.reason) << error;
        EXPECT_EQ(out.header.made, "untouched");
    }
}

// The checksum is right but a record's frame is not: the reader stops at the end of the text.
TEST(SaveFileTest, ARecordLongerThanTheFileIsRefusedWithAValidChecksum) {
    std::string bytes = save_file::Write(Sample());
    // "p i 5 2" is the frame of the Count entry: a key of 5 bytes and a value of 2, the digits 41.
    // Claiming 999999 sends the value far past the end of the text.
    std::size_t at = bytes.find("p i 5 2");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 7, "p i 5 999999");
    // The checksum covers the bytes before its own line, so the old line is cut off and a new one
    // made from what is left: 16 hex digits padded with zeros, in a buffer of 17 for the closing
    // NUL.
    std::size_t checksumAt = bytes.rfind("checksum ");
    bytes.resize(checksumAt);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(save_file::Fnv1a(bytes)));
    bytes += std::string("checksum ") + hex + "\n";
    save_file::Contents out;
    std::string error;
    EXPECT_FALSE(save_file::Read(bytes, out, error));
    EXPECT_EQ(error.rfind("its contents are damaged", 0), 0u) << error;
}

} // namespace
