#include "game/progression/PromocodeRedemption.h"
#include "engine/json/JsonUtility.h"
#include "game/data/DataBaseHandler.h"
#include "game/storage/Storage.h"
#include "support/GameSceneFixture.h"
#include "support/LogCapture.h"

namespace {

using Kind = PromocodeGrant::Kind;

PromocodeJson Document() {
    auto doc = engine::json::FromJson<PromocodeJson>(R"({"promocodes":[
        {"promo":"Welcome","type":"Coins","value":"","count":500},
        {"promo":"iRonVale","type":"Case","value":"3C","count":3},
        {"promo":"SHARP","type":"Knife","value":"","count":5},
        {"promo":"gifts","type":"Gift","value":"","count":2},
        {"promo":"ODD","type":"Weird","value":"","count":9},
        {"promo":"ghost","type":"Case","value":"NOPE","count":1},
        {"promo":"flood","type":"Gift","value":"","count":2000000000},
        {"promo":"Подарок","type":"Coins","value":"","count":7}]})");
    EXPECT_TRUE(doc.ok());
    return *doc;
}

// Redemption against the real catalogue, storage and preference store of a launched game.
class PromocodeRedemptionTest : public GameSceneFixture {
  protected:
    std::vector<StorageItem> Items() const { return Storage::GetStorage().storageItems; }
    // Drops what was not saved, as a crash would, and loads the save again.
    void Crash() {
        engine::PlayerPrefs::Open(dataDir());
        Storage::Init();
    }
};

TEST_F(PromocodeRedemptionTest, EachKindPaysAndIsCommittedWithItsMarker) {
    struct Case {
        const char* typed;
        Kind kind;
        float coins;         // balance change
        std::size_t entries; // inventory entries added
        ItemType itemType;
        const char* itemId; // "*" when any id (a drawn knife)
    };
    const Case cases[] = {
        {"WELCOME", Kind::Coins, 500, 0, ItemType::Weapon, ""},
        {"ironvale", Kind::Case, 0, 3, ItemType::Case, "3C"},
        {"Sharp", Kind::Knife, 0, 1, ItemType::Weapon, "*"},
        {"GIFTS", Kind::Gift, 0, 2, ItemType::Gift, ""},
        {"odd", Kind::Nothing, 0, 0, ItemType::Weapon, ""},
        {"ghost", Kind::Case, 0, 1, ItemType::Case, "NOPE"},
        {"FLOOD", Kind::Gift, 0, PromocodeRedemption::kMaxItems, ItemType::Gift, ""},
        {"ПОДАРОК", Kind::Coins, 7, 0, ItemType::Weapon, ""},
        {"  welcome\n", Kind::Coins, 0, 0, ItemType::Weapon, ""}, // padded: the same code, already used
    };
    PromocodeJson doc = Document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        float coins = Storage::Coins();
        std::size_t before = Items().size();
        PromocodeResult result = PromocodeRedemption::Redeem(c.typed, doc);
        Crash();
        if (std::string(c.typed) == "  welcome\n") {
            EXPECT_EQ(result.outcome, PromocodeOutcome::Refused);
            EXPECT_EQ(Storage::Coins(), coins);
            continue;
        }
        ASSERT_EQ(result.outcome, PromocodeOutcome::Redeemed);
        EXPECT_EQ(result.grant.kind, c.kind);
        EXPECT_TRUE(PromocodeRedemption::Used(c.typed)) << "the marker survives a crash";
        EXPECT_EQ(Storage::Coins(), coins + c.coins) << "the reward survives a crash";
        auto items = Items();
        ASSERT_EQ(items.size(), before + c.entries);
        for (std::size_t i = before; i < items.size(); ++i) {
            EXPECT_EQ(items[i].itemType, c.itemType);
            if (std::string(c.itemId) == "*") {
                const Weapon* knife = result.grant.knife;
                ASSERT_NE(knife, nullptr);
                EXPECT_TRUE(knife->isKnife);
                EXPECT_EQ(items[i].itemId, std::to_string(knife->id));
            } else {
                EXPECT_EQ(items[i].itemId, c.itemId);
            }
        }
    }
    EXPECT_TRUE(Logged("unknown type \"Weird\""));
    EXPECT_TRUE(Logged("asks for 2000000000 gifts"));
}

TEST_F(PromocodeRedemptionTest, ACodeWorksOncePerInstallationInAnyLetterCase) {
    PromocodeJson doc = Document();
    ASSERT_EQ(PromocodeRedemption::Redeem("welcome", doc).outcome, PromocodeOutcome::Redeemed);
    EXPECT_EQ(engine::PlayerPrefs::GetString("welcome", "<none>"), "")
        << "the marker is the code in lower case";
    float coins = Storage::Coins();
    for (const char* typed : {"welcome", "WELCOME", "WeLcOmE"})
        EXPECT_EQ(PromocodeRedemption::Redeem(typed, doc).outcome, PromocodeOutcome::Refused) << typed;
    Relaunch();
    EXPECT_EQ(PromocodeRedemption::Redeem("Welcome", doc).outcome, PromocodeOutcome::Refused);
    EXPECT_EQ(Storage::Coins(), coins);

    // A fresh installation has no marker (and no backups to bring one back), so the code works there again.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Relaunch([&] { std::filesystem::remove_all(dataDir() / "backups"); });
    EXPECT_EQ(PromocodeRedemption::Redeem("welcome", doc).outcome, PromocodeOutcome::Redeemed);
}

TEST_F(PromocodeRedemptionTest, EmptyInputDoesNothingAndUnknownCodesAreRefused) {
    std::string save = engine::PlayerPrefs::GetString(Storage::kStorageKey);
    PromocodeJson doc = Document();
    EXPECT_EQ(PromocodeRedemption::Redeem("", doc).outcome, PromocodeOutcome::Empty);
    EXPECT_EQ(PromocodeRedemption::Redeem(" \n", doc).outcome, PromocodeOutcome::Empty);
    EXPECT_EQ(PromocodeRedemption::Redeem("nosuchcode", doc).outcome, PromocodeOutcome::Refused);
    EXPECT_EQ(PromocodeRedemption::Redeem("welcome", PromocodeJson{}).outcome, PromocodeOutcome::Refused)
        << "before remote configuration arrives every code is refused";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("nosuchcode"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("welcome"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Storage::kStorageKey), save);
}

TEST_F(PromocodeRedemptionTest, CodesMatchInEveryAlphabetAndFormWithInvisibleSpacesAround) {
    auto doc = engine::json::FromJson<PromocodeJson>(R"({"promocodes":[
        {"promo":"ΣΙΔΕΡΟ","type":"Coins","count":1},
        {"promo":"ＦＵＬＬ","type":"Coins","count":2},
        {"promo":"Straße","type":"Coins","count":3},
        {"promo":"IRON","type":"Coins","count":4}]})");
    ASSERT_TRUE(doc.ok());
    struct Case {
        const char* typed;
        PromocodeOutcome outcome;
    };
    const Case cases[] = {
        {"σιδερο", PromocodeOutcome::Redeemed},
        {"ΣΊΔΕΡΟ", PromocodeOutcome::Refused}, // an accent is another code
        {"Σιδερο", PromocodeOutcome::Refused}, // used
        {"ｆｕｌｌ", PromocodeOutcome::Redeemed},
        {"FULL", PromocodeOutcome::Refused}, // the same code in its plain form, used
        {"STRASSE", PromocodeOutcome::Redeemed},
        {" ​iron　﻿", PromocodeOutcome::Redeemed}, // no-break, zero-width, ideographic
        {"​ ", PromocodeOutcome::Empty},
        {"irÿon", PromocodeOutcome::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromocodeRedemption::Redeem(c.typed, *doc).outcome, c.outcome) << c.typed;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("σιδερο"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("full"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("strasse"));
}

TEST_F(PromocodeRedemptionTest, ACodeMarkedBeforeFullFoldingStaysUsed) {
    auto doc = engine::json::FromJson<PromocodeJson>(
        R"({"promocodes":[{"promo":"ĲSBEER","type":"Coins","count":9}]})");
    ASSERT_TRUE(doc.ok());
    engine::PlayerPrefs::SetString(PromocodeRedemption::Lower("ĲSBEER"), ""); // as an older game marked it
    EXPECT_NE(PromocodeRedemption::Key("ĲSBEER"), PromocodeRedemption::Lower("ĲSBEER"));
    EXPECT_EQ(PromocodeRedemption::Redeem("ĲSBEER", *doc).outcome, PromocodeOutcome::Refused);
}

TEST_F(PromocodeRedemptionTest, CodesThatCouldOnlyBeBurntForNothingAreLeftOutAtLoad) {
    LogCapture log;
    PromocodeJson doc =
        PromocodeJson::Parse("{\"promocodes\":["
                             "{\"promo\":\"text\",\"type\":\"Coins\",\"count\":\"100\"},"
                             "{\"promo\":\"fraction\",\"type\":\"Coins\",\"count\":2.5},"
                             "{\"promo\":\"huge\",\"type\":\"Coins\",\"count\":1000000000000},"
                             "{\"promo\":\"below\",\"type\":\"Gift\",\"count\":-3},"
                             "{\"promo\":\"nowhere\",\"type\":\"Case\",\"value\":\"NOPE\",\"count\":2},"
                             "{\"promo\":\"bad\xff\",\"type\":\"Coins\",\"count\":5},"
                             "{\"promo\":\" \",\"type\":\"Coins\",\"count\":5},"
                             "{\"type\":\"Coins\",\"count\":5},"
                             "7,"
                             "{\"promo\":\"good\",\"type\":\"Coins\",\"count\":50},"
                             "{\"promo\":\"case\",\"type\":\"Case\",\"value\":\"3C\",\"count\":1},"
                             "{\"promo\":\"knife\",\"type\":\"Knife\",\"count\":\"any\"},"
                             "{\"promo\":\"nocount\",\"type\":\"Gift\"}]}");
    std::vector<std::string> kept;
    for (const Promocode& p : doc.promocodes)
        kept.push_back(p.promo);
    EXPECT_EQ(kept, (std::vector<std::string>{"good", "case", "knife", "nocount"}));
    EXPECT_EQ(log.Count("is skipped"), 9);
    EXPECT_EQ(PromocodeRedemption::Redeem("text", doc).outcome, PromocodeOutcome::Refused);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("text")) << "a skipped code is never burnt";
    EXPECT_EQ(PromocodeRedemption::Redeem("good", doc).outcome, PromocodeOutcome::Redeemed);
}

TEST(PromocodeTextTest, LowerCaseFoldsLatinAndCyrillicLetters) {
    EXPECT_EQ(PromocodeRedemption::Lower("IronVALE-2026"), "ironvale-2026");
    EXPECT_EQ(PromocodeRedemption::Lower("ПОДАРОК ЁЖ"), "подарок ёж");
    EXPECT_EQ(PromocodeRedemption::Lower("ҐАНОК ЇЖАК Є І"), "ґанок їжак є і");
    EXPECT_EQ(PromocodeRedemption::Lower("ÄÖÜ×"), "äöü×");
    EXPECT_EQ(PromocodeRedemption::Lower("\xff\xfe"), "\xff\xfe") << "stray bytes pass through";
}

TEST(PromocodeJsonTest, AnEmptyOrMalformedValueIsAnEmptyListWithOneLogLine) {
    for (const char* text : {"", "not json", "[1,2]", R"({"promocodes":7})"}) {
        LogCapture log;
        PromocodeJson doc = PromocodeJson::Parse(text);
        EXPECT_TRUE(doc.promocodes.empty()) << text;
        EXPECT_EQ(log.lines.size(), 1u) << text;
    }
}

} // namespace
