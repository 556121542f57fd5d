#include "game/storage/StorageMainReader.h"
#include "game/storage/DocumentCheck.h"
#include "game/storage/Storage.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// The fast reader of the main document must agree with the general strict reading on every document, and
// both with the JSON utility: a repeated member name keeps the last one, and a NUL byte is never JSON.
TEST(StorageMainReaderTest, AgreesWithTheGeneralReading) {
    const std::string documents[] = {
        R"({"storageItems":[{"itemId":1,"itemId":"1C"}]})",
        R"({"coins":"x","coins":5})",
        R"({"storageItems":[{"itemId":5}],"storageItems":[]})",
        R"({"storageItems":"lost","storageItems":[{"itemId":"a"}]})",
        R"({"storageItems":[{"storageId":{"x":1},"storageId":3,"itemType":[1],"itemType":2}]})",
        R"({"coins":{"a":[1]},"coins":7,"storageItems":[1,2],"storageItems":[{"itemId":"b"}]})",
        // unreadable once the last copy is the one read
        R"({"storageItems":[{"itemId":"1C","itemId":1}]})",
        R"({"coins":5,"coins":{"a":1}})",
        R"({"storageItems":[],"storageItems":[{"storageId":"3"}]})",
        R"({"storageItems":[{"itemId":"a"}],"storageItems":7})",
        std::string("{\"coins\":1}\0{", 13),
        std::string("{\"coins\":1,\"storageItems\":[]}\0", 31),
        std::string("\0", 1),
        R"({"coins":2000,"storageItems":[{"itemType":3,"itemId":"","storageId":0}]})",
        R"({"coins":0.1,"storageItems":[{"itemType":0,"itemId":"101","storageId":4},{"itemType":1,"itemId":"1C","storageId":9}]})",
        R"({"storageItems":[]})",
        R"({})",
        R"({"coins":16777217,"storageItems":[]})",
        R"({"coins":18446744073709551615})",
        R"({"coins":-1e39})",
        R"({"coins":3.4028235e38})",
        R"({"extra":{"deep":[1,{"x":[2]}]},"coins":5,"more":[[]],"storageItems":[{"note":{"a":1},"itemId":"7","z":[1]}]})",
        R"({"coins":1,"coins":2,"storageItems":[{"itemId":"a"}],"storageItems":[{"itemId":"b"},{"itemId":"c"}]})",
        R"({"storageItems":[{"itemId":"é\n\"q\"\\"}]})",
        R"(  {"coins" : 3 , "storageItems" : [ { "storageId" : -2147483648 } ] }  )",
        // unreadable
        R"({"coins":"2000"})",
        R"({"coins":null})",
        R"({"storageItems":"lost"})",
        R"({"storageItems":{}})",
        R"({"storageItems":[1]})",
        R"({"storageItems":[{"itemType":0},[]]})",
        R"({"storageItems":[{"itemId":7}]})",
        R"({"storageItems":[{"itemType":1.0}]})",
        R"({"storageItems":[{"storageId":2147483648}]})",
        R"({"storageItems":[{"storageId":true}]})",
        R"({"storageItems":[{"itemType":{"a":1}}]})",
        R"([{"coins":1}])",
        R"("text")",
        R"(12)",
        R"({"coins":1)",
        R"({"coins":1} trailing)",
        R"()",
        R"({"storageItems":[{"itemId":"x"}],"coins":"late"})",
        // exactly the shape the game writes, with the edges of its numbers and texts
        R"({"coins":-0,"storageItems":[]})",
        R"({"coins":-0.0,"storageItems":[{"itemType":0,"itemId":"1","storageId":-0}]})",
        R"({"coins":1.5e3,"storageItems":[{"itemType":-7,"itemId":"","storageId":-2147483648}]})",
        R"({"coins":18446744073709551617,"storageItems":[]})",
        R"({"coins":4e-46,"storageItems":[]})",
        R"({"coins":1e999,"storageItems":[]})",
        R"({"coins":-1e39,"storageItems":[]})",
        R"({"coins":01,"storageItems":[]})",
        R"({"coins":1.,"storageItems":[]})",
        R"({"coins":2000,"storageItems":[{"itemType":01,"itemId":"1","storageId":0}]})",
        R"({"coins":2000,"storageItems":[{"itemType":2147483648,"itemId":"1","storageId":0}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":99999999999}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"a\"b","storageId":0}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"ключ","storageId":0}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"","storageId":0}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":0},]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":0}]} )",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":0}]}})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":0,"storageId":5}]})",
        R"({"coins":2000,"storageItems":[{"itemType":1,"itemId":"1","storageId":0}],"coins":3})",
    };
    for (const std::string& doc : documents) {
        SCOPED_TRACE(doc);
        StorageMain fast, general;
        std::string fastError, generalError;
        bool fastOk = ReadStorageMain(doc, fast, fastError);
        bool generalOk = document_check::Read(doc, general, generalError);
        ASSERT_EQ(fastOk, generalOk) << fastError << " / " << generalError;
        auto utility = engine::json::FromJson<StorageMain>(doc);
        if (!fastOk) {
            EXPECT_EQ(fastError, generalError);
            if (doc.find('\0') != std::string::npos) {
                EXPECT_FALSE(utility) << "the utility refuses a NUL too";
            }
            continue;
        }
        ASSERT_TRUE(utility) << "what the strict readers take, the utility takes: " << utility.error;
        EXPECT_EQ(utility->coins, general.coins);
        ASSERT_EQ(utility->storageItems.size(), general.storageItems.size());
        for (std::size_t i = 0; i < general.storageItems.size(); ++i)
            EXPECT_EQ(utility->storageItems[i].itemId, general.storageItems[i].itemId);
        EXPECT_EQ(fast.coins, general.coins);
        ASSERT_EQ(fast.storageItems.size(), general.storageItems.size());
        for (std::size_t i = 0; i < fast.storageItems.size(); ++i) {
            EXPECT_EQ(fast.storageItems[i].itemType, general.storageItems[i].itemType);
            EXPECT_EQ(fast.storageItems[i].itemId, general.storageItems[i].itemId);
            EXPECT_EQ(fast.storageItems[i].storageId, general.storageItems[i].storageId);
        }
    }
}

TEST(StorageMainReaderTest, AnUnreadableDocumentLeavesTheRecordAlone) {
    StorageMain record;
    record.coins = 12;
    record.storageItems = {{ItemType::Case, "1C", 5}};
    std::string error;
    EXPECT_FALSE(
        ReadStorageMain(R"({"coins":3,"storageItems":[{"itemId":"a"},{"itemId":4}]})", record, error));
    EXPECT_EQ(error, "the member \"storageItems[1].itemId\" has the wrong kind");
    EXPECT_EQ(record.coins, 12.0f);
    ASSERT_EQ(record.storageItems.size(), 1u);
    EXPECT_EQ(record.storageItems[0].itemId, "1C");
}

// The customisation document read on the quick way agrees with the strict general reading on every text: the
// shape the game writes with the edges of its numbers, and every way of leaving that shape.
TEST(StorageMainReaderTest, CustomisationsAgreeWithTheGeneralReading) {
    const std::string sticker = R"({"itemId":901,"position":{"x":0.5,"y":1,"z":-2}})";
    auto record = [](const std::string& elements, const std::string& name = "\"\"") {
        return R"({"StorageId":3,"CustomName":)" + name + R"(,"StatTrak":0,"CustomElementData":[)" +
               elements + "]}";
    };
    auto document = [](const std::string& records) { return R"({"CustomDataItem":[)" + records + "]}"; };
    const std::string documents[] = {
        document(""),
        document(record("")),
        document(record(sticker) + "," + record(sticker + "," + sticker, "\"Dragon\"")),
        document(record(R"({"itemId":-1,"position":{"x":-0,"y":-0.0,"z":1e-3}})")),
        document(
            record(R"({"itemId":1,"position":{"x":16777217,"y":123456789012345,"z":1234567890123456}})")),
        document(record(R"({"itemId":1,"position":{"x":3.4028235e38,"y":3.5e38,"z":0}})")),
        document(record(R"({"itemId":1,"position":{"x":7.038531e-26,"y":4e-46,"z":1e999}})")),
        document(record(R"({"itemId":2147483648,"position":{"x":0,"y":0,"z":0}})")),
        document(record(R"({"itemId":1,"position":{"x":01,"y":0,"z":0}})")),
        document(record(R"({"itemId":1,"position":{"x":"0","y":0,"z":0}})")),
        document(record(R"({"itemId":1,"position":{"y":0,"x":0,"z":0}})")),
        document(record(R"({"itemId":1,"position":{"x":0,"y":0}})")),
        document(record(sticker + ",")),
        document(record("", "\"a\\\"b\"")),
        document(record("", "\"Дракон\"")),
        document(record("", "7")),
        document(record(sticker)) + " ",
        document(record(sticker)) + "}",
        R"({"CustomDataItem":[],"CustomDataItem":[{"StorageId":1}]})",
        R"({"CustomDataItem":{}})",
        std::string("{\"CustomDataItem\":[]}\0", 21),
        "",
    };
    for (const std::string& doc : documents) {
        SCOPED_TRACE(doc);
        CustomStorage quick, general;
        std::string quickError, generalError;
        bool quickOk = ReadCustomStorage(doc, quick, quickError);
        bool generalOk = document_check::Read(doc, general, generalError);
        ASSERT_EQ(quickOk, generalOk) << quickError << " / " << generalError;
        if (!quickOk) {
            EXPECT_EQ(quickError, generalError);
            continue;
        }
        EXPECT_EQ(Storage::CustomStorageJson(quick), Storage::CustomStorageJson(general));
        ASSERT_EQ(quick.CustomDataItem.size(), general.CustomDataItem.size());
        for (std::size_t i = 0; i < quick.CustomDataItem.size(); ++i)
            for (std::size_t k = 0; k < quick.CustomDataItem[i].CustomElementData.size(); ++k)
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(
                                  quick.CustomDataItem[i].CustomElementData[k].position[axis]),
                              std::bit_cast<std::uint32_t>(
                                  general.CustomDataItem[i].CustomElementData[k].position[axis]));
    }
}

} // namespace
