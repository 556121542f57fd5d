/*
 * Quick check that an empty world can be stepped and that a small record survives the trip to JSON
 * text and back.
 */
#include "engine/core/World.h"
#include "engine/json/JsonUtility.h"
#include <gtest/gtest.h>
namespace { enum class Kind { A, B, C };
struct Item { Kind itemType = Kind::A; std::string itemId; int storageId = 0; IV_JSON_FIELDS(itemType, itemId, storageId) };
struct Main { float coins = 2000; std::vector<Item> storageItems; IV_JSON_FIELDS(coins, storageItems) };
}
TEST(Smoke, WorldStarts) { engine::World w; w.Step(0.016f); EXPECT_EQ(w.root()->childCount(), 0); }
TEST(Smoke, Json) { Main m; m.storageItems.push_back({Kind::C, "", 0});
 EXPECT_EQ(engine::json::ToJson(m), R"({"coins":2000,"storageItems":[{"itemType":2,"itemId":"","storageId":0}]})");
 // Compared with m.coins rather than a literal, since the sum must come back as the very same
 // float while its text stays short.
 m.coins = 0.1f + 0.2f; auto t = engine::json::ToJson(m); auto r = engine::json::FromJson<Main>(t); ASSERT_TRUE(r); EXPECT_EQ(r->coins, m.coins); EXPECT_NE(t.find("0.3"), std::string::npos) << t; }
