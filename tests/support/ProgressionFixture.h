#pragma once
// A real preference store, a small catalogue in code, a new save and progression content built by each test,
// with the clock and time zone pinned so "today" is the same everywhere.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/DataBaseHandler.h"
#include "game/progression/BattlePassCore.h"
#include "game/storage/Storage.h"
#include "support/TempPrefsTest.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ProgressionFixture : public TempPrefsTest {
  protected:
    void SetUp() override {
        TempPrefsTest::SetUp();
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
        At("2026-12-23T10:00:00"); // a Wednesday, day 357
        engine::Random::InitState(7);
        DataBaseHandler::Use(SmallCatalogue());
        Storage::InitializeNewStorage();
        BattlePassCore::DailyProgressTag = "VARUD_/357_check_";
        BattlePassCore::Use({});
    }
    void TearDown() override {
        BattlePassCore::Use({});
        engine::Clock::UseSystem();
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        TempPrefsTest::TearDown();
    }
    static void At(const char* iso) {
        engine::Clock::TimePoint t;
        engine::Clock::ParseIso(iso, t);
        engine::Clock::Pin(t);
    }

    // Two plain cases and a battle-pass case, one box, weapons in each (one StatTrak, one fragment).
    static Catalogue SmallCatalogue() {
        Catalogue c;
        auto addCase = [&](const char* id, bool bp) {
            Case k;
            k.caseId = id;
            k.caseName = std::string("Case ") + id;
            k.isBpCase = bp;
            c.cases.cases.push_back(k);
        };
        addCase("1C", false);
        addCase("2C", false);
        addCase("9C", true);
        Box b;
        b.boxId = "1B";
        b.boxName = "Box";
        c.boxes.boxes.push_back(b);
        auto addWeapon = [&](int id, const char* caseId, const char* boxId, bool statTrak, bool fragment) {
            Weapon w;
            w.id = id;
            w.weaponName = "Weapon " + std::to_string(id);
            w.caseId = caseId;
            w.boxId = boxId;
            w.isStatTrack = statTrak;
            w.isFragment = fragment;
            w.price = 10;
            c.weapons.weapons.push_back(w);
        };
        addWeapon(1, "1C", "", false, false);
        addWeapon(2, "9C", "", false, false);
        addWeapon(3, "9C", "", true, false);
        addWeapon(4, "", "1B", false, false);
        addWeapon(5, "", "1B", false, true);
        return c;
    }

    // The inventory's entries as "type:id" texts, in storage order.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (const StorageItem& e : Storage::GetStorage().storageItems)
            out.push_back(std::to_string(static_cast<int>(e.itemType)) + ":" + e.itemId);
        return out;
    }

    std::optional<std::string> savedTz_;
};
