/*
 * Builds the showcase in a bare world after loading the real catalogue, then checks it from two
 * sides: the labels of its list against the catalogue's weapon names, and the sprite paths of its
 * images against the picture store. The asset paths have to be set before the catalogue is loaded.
 */
#include "scene/showcase/Showcase.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/data/DataBaseHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

// The showcase shows the game's own catalogue and pictures: every listed weapon is a catalogue record, and
// every picture it draws exists, so no missing-picture checker appears.
TEST(Showcase, ListsCatalogueWeaponsAndDrawsOnlyPicturesThatExist) {
    engine::Application::assetsPath = std::filesystem::path(IV_SOURCE_DIR) / "assets";
    engine::Application::bakedPath = std::filesystem::path(IV_BINARY_DIR) / "baked";
    DataBaseHandler::Init();
    std::set<std::string> catalogue;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        catalogue.insert(w.weaponName);
    ASSERT_FALSE(catalogue.empty());

    engine::World world;
    scene::BuildShowcase(world);
    engine::GameObject* content = world.Find("Canvas/Panel/ItemScroll/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 8);
    for (int i = 0; i < content->childCount(); ++i) {
        std::string shown =
            engine::RichText::Strip(content->GetChild(i)->Find("Text")->GetComponent<engine::Text>()->text);
        // Keeps what follows the first ". ", so "3. Name" gives "Name". Without that separator
        // npos + 2 wraps to 1, only the first character is cut, and the lookup fails.
        std::string name = shown.substr(shown.find(". ") + 2);
        EXPECT_TRUE(catalogue.count(name)) << "\"" << name << "\" is not a weapon of the catalogue";
    }
    for (engine::Image* image : world.root()->GetComponentsInChildren<engine::Image>(true)) {
        // An image with no sprite has no path to look up.
        if (!image->sprite) continue;
        EXPECT_TRUE(engine::Pictures::Exists(image->sprite.path))
            << image->gameObject()->Path() << " draws the missing " << image->sprite.path;
    }
}
