#include "game/storage/StorageMainReader.h"
#include "game/storage/DocumentCheck.h"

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

} // namespace
