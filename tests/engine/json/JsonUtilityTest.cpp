/*
 * Writes records to JSON text, reads them back and pins down both the exact text and the handling
 * of bad input. The structs declare their members through IV_JSON_FIELDS, and ToJson and FromJson
 * work from that list. Reading is lenient inside a document: unknown, missing or unsuitable
 * members leave defaults in place. It is strict about the document itself: text that does not
 * parse, or whose top level is not an object, gives an error. Floats have to survive the round
 * trip bit for bit.
 */
#include "engine/json/JsonUtility.h"

#include "engine/core/Debug.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::json::FromJson;
using engine::json::ToJson;

// Written as its integer, so these numbers are part of the saved text and renumbering them would
// change what old text means.
enum class ItemType { Weapon = 0, Case = 1, Box = 2, Gift = 3, Fragment = 4 };

struct StorageItem {
    ItemType itemType = ItemType::Weapon;
    std::string itemId;
    int storageId = 0;
    // The listed names become the member names in the text, in this order, so renaming or
    // reordering them breaks the exact-text checks below.
    IV_JSON_FIELDS(itemType, itemId, storageId)
};

struct StorageMain {
    // A default other than zero lets the reading tests tell a member left alone from one set to
    // zero.
    float coins = 2000;
    std::vector<StorageItem> storageItems;
    IV_JSON_FIELDS(coins, storageItems)
};

struct ElementRecord {
    int itemId = 0;
    // Written as a nested object with x, y and z.
    glm::vec3 position{0, 0, 0};
    IV_JSON_FIELDS(itemId, position)
};

struct CustomData {
    int StorageId = 0;
    std::string CustomName;
    int StatTrak = 0;
    std::vector<ElementRecord> CustomElementData;
    IV_JSON_FIELDS(StorageId, CustomName, StatTrak, CustomElementData)
};

struct CustomStorage {
    std::vector<CustomData> CustomDataItem;
    IV_JSON_FIELDS(CustomDataItem)
};

struct Coins {
    float coins = 0;
    IV_JSON_FIELDS(coins)
};

// Compares floats by representation, because == treats 0.0 and -0.0 as equal and would miss a lost
// sign.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST(JsonUtilityWrite, PlainRecordsGiveExactText) {
    StorageMain fresh;
    fresh.storageItems.push_back({ItemType::Gift, "", 0});
    StorageMain mixed;
    mixed.coins = 15.5f;
    mixed.storageItems = {{ItemType::Case, "\"Кейс\" №1", 7}, {ItemType::Fragment, "798", 8}};
    CustomStorage custom;
    custom.CustomDataItem.push_back({4, "", 0, {{812, {0.5f, -1.0f, 0.0f}}, {813, {0.1f, 2.25f, -0.75f}}}});

    struct Case {
        const char* name;
        std::string written;
        const char* expected;
    };
    const Case cases[] = {
        {"a fresh save", ToJson(fresh),
         R"({"coins":2000,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})"},
        {"an empty list", ToJson(StorageMain{}), R"({"coins":2000,"storageItems":[]})"},
        {"enums as integers, text escaped", ToJson(mixed),
         R"({"coins":15.5,"storageItems":[{"itemType":1,"itemId":"\"Кейс\" №1","storageId":7},)"
         R"({"itemType":4,"itemId":"798","storageId":8}]})"},
        {"an empty customisation list", ToJson(CustomStorage{}), R"({"CustomDataItem":[]})"},
        {"nested records and positions", ToJson(custom),
         R"({"CustomDataItem":[{"StorageId":4,"CustomName":"","StatTrak":0,"CustomElementData":[)"
         R"({"itemId":812,"position":{"x":0.5,"y":-1,"z":0}},)"
         R"({"itemId":813,"position":{"x":0.1,"y":2.25,"z":-0.75}}]}]})"},
        {"control characters", ToJson(StorageItem{ItemType::Weapon, std::string("a\n\t\0b", 5), 1}),
         R"({"itemType":0,"itemId":"a\n\t\u0000b","storageId":1})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(JsonUtilityWrite, FloatsReadBackBitExact) {
    struct Case {
        float value;
        const char* text; // the expected number, or null where only the exact read-back matters
    };
    // The expected texts are the short form that still reads back as the same float: 0.1f gives
    // 0.1, not the longer digits of its value as a double. Negative zero keeps its sign as -0.0.
    const Case cases[] = {
        {2000.0f, "2000"},
        {0.1f, "0.1"},
        {0.1f + 0.2f, "0.3"},
        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"},
        {-0.5f, "-0.5"},
        {123456.7f, "123456.7"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216"},
        {FLT_MAX, nullptr},
        {FLT_MIN, nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        // Its shortest text, read through a double, rounds to the next float up.
        {std::bit_cast<float>(0x15ae43fdu), nullptr},
        {std::bit_cast<float>(0x95ae43fdu), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "float bits " << std::hex << Bits(c.value));
        const std::string text = ToJson(Coins{c.value});
        if (c.text) {
            EXPECT_EQ(text, std::string(R"({"coins":)") + c.text + "}");
        }
        auto back = FromJson<Coins>(text);
        ASSERT_TRUE(back.ok()) << text;
        // Checked on the bits, so a result one step away from the original float fails too.
        EXPECT_EQ(Bits(back->coins), Bits(c.value)) << text;
    }
}

// JSON has no notation for infinity or NaN. Writing zero keeps the text valid, at the price of
// losing the value.
TEST(JsonUtilityWrite, NumbersJsonCannotHoldAreWrittenAsZero) {
    for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(ToJson(Coins{f}), R"({"coins":0})") << f;
    }
}

TEST(JsonUtilityWrite, TextThatIsNotUtf8IsRepairedNotFatal) {
    std::vector<std::string> lines;
    int listener =
        engine::Debug::AddListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    const std::string text = ToJson(StorageItem{ItemType::Weapon, "ok\xff\xfe", 2});
    engine::Debug::RemoveListener(listener);

    // Each of the two bad bytes becomes its own replacement character, U+FFFD, which is EF BF BD
    // in UTF-8.
    EXPECT_EQ(text, "{\"itemType\":0,\"itemId\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\",\"storageId\":2}");
    // One message for the whole text, not one for each repaired byte.
    EXPECT_EQ(lines.size(), 1u);
    auto back = FromJson<StorageItem>(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->storageId, 2);
}

TEST(JsonUtilityRead, AWrittenSaveReadsBackWhole) {
    CustomStorage custom;
    // The name holds quotes and Cyrillic letters, so escaping and UTF-8 are checked in both
    // directions.
    custom.CustomDataItem.push_back({3, "Имя \"ножа\"", 0, {{900, {-0.013f, 1e-7f, 123456.7f}}}});
    custom.CustomDataItem.push_back({9, "", 5, {}});
    auto back = FromJson<CustomStorage>(ToJson(custom));
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back->CustomDataItem.size(), 2u);
    const CustomData& first = back->CustomDataItem[0];
    EXPECT_EQ(first.StorageId, 3);
    EXPECT_EQ(first.CustomName, "Имя \"ножа\"");
    ASSERT_EQ(first.CustomElementData.size(), 1u);
    EXPECT_EQ(first.CustomElementData[0].itemId, 900);
    EXPECT_EQ(first.CustomElementData[0].position, glm::vec3(-0.013f, 1e-7f, 123456.7f));
    EXPECT_EQ(back->CustomDataItem[1].StatTrak, 5);
    EXPECT_TRUE(back->CustomDataItem[1].CustomElementData.empty());
}

TEST(JsonUtilityRead, UnknownMembersAreIgnoredAndMissingOnesDefaulted) {
    // The unknown members sit at the top level and inside an entry, one of them nested, and none
    // may disturb its neighbours. The misspelt coins2 must not be taken for coins.
    auto read = FromJson<StorageMain>(
        R"({"version":3,"storageItems":[{"itemId":"5","extra":{"deep":[1,{"x":2}]}},{"storageId":4}],"coins2":1})");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read->coins, 2000.0f);
    ASSERT_EQ(read->storageItems.size(), 2u);
    EXPECT_EQ(read->storageItems[0].itemType, ItemType::Weapon);
    EXPECT_EQ(read->storageItems[0].itemId, "5");
    EXPECT_EQ(read->storageItems[0].storageId, 0);
    EXPECT_EQ(read->storageItems[1].itemId, "");
    EXPECT_EQ(read->storageItems[1].storageId, 4);

    // Missing parts of a position are defaulted one by one: only y is given, so x and z stay 0.
    auto position = FromJson<ElementRecord>(R"({"itemId":7,"position":{"y":2.5}})");
    ASSERT_TRUE(position.ok());
    EXPECT_EQ(position->position, glm::vec3(0, 2.5f, 0));
}

TEST(JsonUtilityRead, MembersOfTheWrongKindKeepTheirDefaults) {
    struct Case {
        const char* text;
        float coins;
        size_t items;
    };
    // 1e39 is a valid JSON number but lies above the largest float, about 3.4e38, so the default
    // stays instead of infinity. A bad member does not spoil the others: coins is still read as 12
    // beside an unsuitable storageItems.
    const Case cases[] = {
        {R"({"coins":"lots","storageItems":[]})", 2000, 0},
        {R"({"coins":null})", 2000, 0},
        {R"({"coins":true})", 2000, 0},
        {R"({"coins":[5]})", 2000, 0},
        {R"({"coins":1e39})", 2000, 0},
        {R"({"coins":-1e39})", 2000, 0},
        {R"({"coins":12,"storageItems":{"itemId":"1"}})", 12, 0},
        {R"({"storageItems":"none"})", 2000, 0},
        // An entry that is not a record is no entry: it must not turn into an item the player never had.
        {R"({"storageItems":[1,"x",null,[],{"itemId":"9"}]})", 2000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = FromJson<StorageMain>(c.text);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read->coins, c.coins);
        EXPECT_EQ(read->storageItems.size(), c.items);
    }
}

TEST(JsonUtilityRead, IntegersThatDoNotFitKeepTheirDefaults) {
    struct Case {
        const char* member;
        int storageId;
    };
    // The first two are the limits of a 32-bit int and must be accepted; one step beyond either is
    // refused rather than wrapped. 3.0 is refused as well, because it is written as a fraction.
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"18446744073709551615", -1},
        {"99999999999999999999999", -1},
        {"3.0", -1},
        {"\"3\"", -1},
        {"true", -1},
    };
    for (const auto& c : cases) {
        StorageItem item;
        // Differs from the struct's own default of 0, so the check shows that the reader left the
        // field untouched and did not reset it.
        item.storageId = -1;
        std::string text = std::string(R"({"storageId":)") + c.member + "}";
        engine::json::FromValue(engine::json::Json::parse(text), item);
        EXPECT_EQ(item.storageId, c.storageId) << text;
    }
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1 and turn the item into a Case.
    auto wide = FromJson<StorageItem>(R"({"itemType":4294967297})");
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide->itemType, ItemType::Weapon) << "an enum value wider than its type is not cut down";
}

TEST(JsonUtilityRead, TextThatIsNoDocumentGivesAnError) {
    // Nesting this deep must end in an ordinary error and not exhaust the stack.
    const std::string deep(200000, '[');
    // Valid JSON is not enough: a list, a number, a string or null at the top is refused, since a
    // record needs an object. The case with a length of 12 keeps a zero byte after the closing
    // brace, which counts as trailing text.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "[]",
        "[{\"coins\":1}]",
        "3",
        "\"text\"",
        "null",
        "{\"coins\":2000,}",
        "{'coins':1}",
        "{\"coins\":1} trailing",
        "\xff\xfe{}",
        "{\"itemId\":\"\xff\"}",
        std::string("{\"coins\":1}\0", 12),
        deep,
    };
    for (const auto& text : cases) {
        auto read = FromJson<StorageMain>(text);
        // Shortened so that a failure does not print the 200000 brackets of the deepest case.
        EXPECT_FALSE(read.ok()) << text.substr(0, 40);
        EXPECT_FALSE(read.error.empty());
    }
}

// The brackets are balanced here, so the document is valid, and a member nobody asked for must not
// cost the player the rest of the save. Coins, which comes before it, is still read.
TEST(JsonUtilityRead, DeeplyNestedUnknownMembersAreHarmless) {
    const std::string text =
        R"({"coins":5,"junk":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto read = FromJson<StorageMain>(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read->coins, 5.0f);
}

} // namespace
