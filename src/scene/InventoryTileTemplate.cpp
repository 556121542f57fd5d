/*
 * Builds the inventory tile and the optional parts that go on it, each as a detached object tree
 * handed to the caller through a unique_ptr. Registration gives the builder functions to Resources
 * under template paths, and the tile refers to its parts by those same paths, so a freshly built
 * tile contains none of them. Each tree that carries a game component has that component's fields
 * pointed at the children just made, so a new child that the game code drives needs both its
 * construction and its assignment here.
 */
#include "scene/InventoryTileTemplate.h"
#include "game/common/Locale.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/customization/UIPositionAdjuster.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemParts.h"
#include "scene/InventoryPanel.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// The parts of the tile. Every tile carries these paths, so they are short enough to need no allocation.
constexpr const char* kStatTrackPart = "Tile/StatTrack";
constexpr const char* kFragmentPart = "Tile/Fragment";
constexpr const char* kCustomPart = "Tile/Custom";
constexpr const char* kMenuPart = "Tile/Menu";
// ItemCustomSlots receives exactly this many sticker images, so the number is also the length of
// its sticker list.
constexpr int kStickerSlots = 4;
constexpr int kCharmSlots = 1;
// Height of the name strip at the tile's foot. The gradient, the picture, the price and the
// sticker and charm layer are all measured from it, so a change moves them together; the gradient,
// for example, is left 404 - 92 - 6 = 306 pixels of height.
constexpr float kNameHeight = 92.0f;

const Color kStatTrack = Color::FromHex(0xcf6a32ff);
// The star a locked skin wears.
const engine::Sprite kLockBadge = engine::SpriteAt("Sprites/UI/starActive");
// The fourth component is the opacity: at 0.28 the tile still shows through the glow.
const Color kFragmentGlow{0.96f, 0.65f, 0.14f, 0.28f};

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, TextAnchor alignment,
            Color color = theme::kText) {
    return ui::MakeText(parent, name, text, size, alignment, color);
}

// A small coloured pill with a bold caption, in a corner of its parent.
// The texts of the tile template are taken in the language of the moment: tiles live only until the grid
// is rebuilt, and a language change rebuilds it.
Image* Pill(GameObject* parent, const char* name, const std::string& caption, Color fill, Color textColor,
            glm::vec2 corner, glm::vec2 size, glm::vec2 offset) {
    Image* pill = ui::MakeImage(parent, name, fill);
    pill->raycastTarget = false;
    // The offset is passed on with its sign, so a pill in the top right corner needs negative
    // values to move inwards, as {-10, -10} does for the new-item marker. layout::Pin, by
    // contrast, flips the sign itself.
    pill->rectTransform()->Place(corner, size, offset);
    Text* text = Label(pill->gameObject(), "Text", caption, 22, TextAnchor::MiddleCenter, textColor);
    text->bold = true;
    text->rectTransform()->Stretch();
    return pill;
}

// Makes the children first and the Item component last, because Item's fields take pointers to
// them. The name and price texts start empty, and the price, lock and gradient start switched off,
// so a new tile shows nothing about a particular skin until it is filled in.
std::unique_ptr<GameObject> BuildTile() {
    auto root = GameObject::Create("inventoryItem", true);
    // Built switched off: the grid switches on the rows in view.
    root->SetActive(false);
    root->rectTransform()->sizeDelta = {InventoryLayout::kCellWidth, InventoryLayout::kCellHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;

    // The insets run left, bottom, right, top. In a 292 by 404 cell this leaves a gradient of 280
    // by 306, and the picture below gets 240 by 268, inside it on all sides.
    Image* grad = layout::Fill(root.get(), "GradImage", Color::white(), 6, kNameHeight, 6, 6);
    grad->gameObject()->SetActive(false);
    Image* picture = layout::Fill(root.get(), "SpriteImage", Color::white(), 26, kNameHeight + 14, 26, 30);
    picture->preserveAspect = true;
    Text* name = Label(root.get(), "NameText", "", 27, TextAnchor::MiddleCenter);
    // The anchors span the full width of the bottom edge, so the width in sizeDelta is relative to
    // the tile: 292 - 20 = 272 pixels. The height is absolute, since both vertical anchors are 0.
    name->rectTransform()->anchorMin = {0, 0};
    name->rectTransform()->anchorMax = {1, 0};
    name->rectTransform()->pivot = {0.5f, 0};
    name->rectTransform()->sizeDelta = {-20, kNameHeight};
    name->rectTransform()->anchoredPosition = {0, 0};
    Image* marker = Pill(root.get(), "NewItem", Tr("inventory.new"), theme::kAccent, theme::kTextOnAccent,
                         {1, 1}, {96, 36}, {-10, -10});

    // What the skin sells for, small and gold at the picture's foot.
    Text* price = Label(root.get(), "PriceText", "", 23, TextAnchor::MiddleRight, theme::kAccent);
    price->bold = true;
    price->raycastTarget = false;
    // Sits across the top of the name strip: the box runs from 86 to 120 pixels above the tile's
    // foot, while the strip ends at 92 and the picture begins at 106.
    price->rectTransform()->Place({1, 0}, {200, 34}, {-12, kNameHeight - 6});
    price->gameObject()->SetActive(false);

    Image* lock = ui::MakeImage(root.get(), "LockBadge", Color::white());
    lock->sprite = kLockBadge;
    lock->raycastTarget = false;
    lock->preserveAspect = true;
    // Shares the top right corner with the new-item pill, which ends 10 + 36 = 46 pixels down.
    // Starting at 52 leaves 6 pixels between them, so both can show at once.
    lock->rectTransform()->Place({1, 1}, {52, 52}, {-12, -52});
    lock->gameObject()->SetActive(false);

    auto* item = root->AddComponent<Item>();
    item->_lockBadge = lock->gameObject();
    item->_priceText = price;
    item->_giftSprite = theme::sprites::kIconGift;
    item->_spriteImage = picture;
    item->_gradImage = grad;
    item->_nameText = name;
    item->_oneItem = theme::sprites::kButtonPrimary;
    item->_newItem = marker->gameObject();
    // These four fields hold references by path and not built objects. The same constants are used
    // in RegisterInventoryTemplates, and that match is what links a tile to its part builders.
    item->_statTrackTemplate = engine::PrefabAt(kStatTrackPart);
    item->_fragmentTemplate = engine::PrefabAt(kFragmentPart);
    item->_customTemplate = engine::PrefabAt(kCustomPart);
    item->_menuTemplate = engine::PrefabAt(kMenuPart);
    return root;
}

// Mirrors the new-item pill in the opposite corner: it covers 10 to 120 pixels from the left, and
// the pill starts at 292 - 106 = 186, so the two don't meet.
std::unique_ptr<GameObject> BuildStatTrackPart() {
    auto root = GameObject::Create("StatTrack", true);
    root->rectTransform()->Place({0, 1}, {110, 36}, {10, -10});
    Image* badge = root->AddComponent<Image>();
    badge->color = kStatTrack;
    badge->raycastTarget = false;
    Text* text = Label(root.get(), "Text", "", 22, TextAnchor::MiddleCenter);
    text->bold = true;
    text->rectTransform()->Stretch();
    Localize(text, "item.stattrak_mark");
    return root;
}

// The root covers its whole parent and draws nothing itself. The glow and the count are switched
// off separately, so ItemFragmentCounter can show either one without the other.
std::unique_ptr<GameObject> BuildFragmentPart() {
    auto root = GameObject::Create("Fragment", true);
    root->rectTransform()->Stretch();
    Image* glow = layout::Fill(root.get(), "FragmentImage", kFragmentGlow, 0, 0, 0, 0, theme::sprites::kCard);
    glow->gameObject()->SetActive(false);
    Text* count = Label(root.get(), "CountText", "", 30, TextAnchor::MiddleLeft, theme::kTextDim);
    count->bold = true;
    count->rectTransform()->Place({0, 1}, {160, 44}, {14, -10});
    count->gameObject()->SetActive(false);
    auto* counter = root->AddComponent<ItemFragmentCounter>();
    counter->fragmentImage = glow;
    counter->countText = count;
    return root;
}

std::unique_ptr<GameObject> BuildCustomPart() {
    auto root = GameObject::Create("Custom", true);
    // The bottom inset lifts the layer to 96 pixels, 4 above the name strip, so stickers and
    // charms stand at the picture's foot and leave the name readable.
    root->rectTransform()->Stretch(10, kNameHeight + 4, 10, 0);
    auto* slots = root->AddComponent<ItemCustomSlots>();
    // Slots step by 54 pixels, 50 of image and 4 of gap, giving left edges at 4, 58, 112 and 166.
    // They all bear the same name, so the position in the stickers list is what tells them apart.
    for (int i = 0; i < kStickerSlots; ++i) {
        Image* slot = ui::MakeImage(root.get(), "Sticker", Color::white());
        slot->raycastTarget = false;
        slot->preserveAspect = true;
        slot->rectTransform()->Place({0, 0}, {50, 50}, {4 + i * 54.0f, 0});
        slot->gameObject()->SetActive(false);
        slots->stickers.emplace_back(slot);
    }
    // Charms are placed from the right edge, so further slots would grow leftwards, towards the
    // stickers.
    for (int i = 0; i < kCharmSlots; ++i) {
        Image* slot = ui::MakeImage(root.get(), "Charm", Color::white());
        slot->raycastTarget = false;
        slot->preserveAspect = true;
        slot->rectTransform()->Place({1, 0}, {56, 56}, {-4 - i * 60.0f, 0});
        slot->gameObject()->SetActive(false);
        slots->charms.emplace_back(slot);
    }
    return root;
}

// Makes one hidden menu button of the common size. An empty caption goes with captionOut, through
// which the caller keeps the text in order to set it later; a button with a fixed caption leaves
// captionOut null.
engine::Button* MenuButton(GameObject* menu, const char* name, const std::string& caption, Color fill,
                           const engine::Sprite& sprite, Color textColor,
                           engine::Ref<Text>* captionOut = nullptr) {
    engine::Button* button = ui::MakeButton(menu, name, "", fill);
    auto* image = button->GetComponent<Image>();
    image->sprite = sprite;
    // White keeps the sprite's own colours from being tinted. The fill therefore shows only when
    // the sprite is empty, as for the sell and remove buttons.
    if (sprite) image->color = Color::white();
    button->rectTransform()->sizeDelta = {InventoryLayout::kMenuButtonWidth,
                                          InventoryLayout::kMenuButtonHeight};
    Text* text = Label(button->gameObject(), "Text", caption, 28, TextAnchor::MiddleCenter, textColor);
    text->bold = true;
    text->rectTransform()->Stretch(8, 2, 8, 2);
    if (captionOut) *captionOut = text;
    button->gameObject()->SetActive(false);
    return button;
}

// Builds every possible action once, all switched off by MenuButton, and stores them in ItemMenu.
// Nine buttons of 60 pixels would need 540, more than the tile's 404, so only a selection can be
// shown together.
std::unique_ptr<GameObject> BuildMenuPart() {
    auto root = GameObject::Create("MenuPanel", true);
    root->rectTransform()->Stretch(0, 8, 0, 8);
    // A backdrop over the tile: its name and price no longer show between and under the menu's buttons.
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->sprite = theme::sprites::kCard;
    // Takes the surface colour but forces full opacity, so the tile beneath stays covered whatever
    // alpha the theme gives that colour.
    backdrop->color = engine::Color{theme::kSurface.r, theme::kSurface.g, theme::kSurface.b, 1.0f};
    backdrop->raycastTarget = false;
    auto* layout = root->AddComponent<engine::VerticalLayoutGroup>();
    layout->childAlignment = TextAnchor::LowerCenter;
    layout->reverseArrangement = true;
    auto* adjuster = root->AddComponent<Inventory::UIPositionAdjuster>();
    // The adjuster works on this same root and its layout group, so both must exist before these
    // assignments.
    adjuster->_rectTransform = root->rectTransform();
    adjuster->_layoutGroup = layout;

    using namespace theme;
    auto* menu = root->AddComponent<ItemMenu>();
    GameObject* m = root.get();
    menu->inspectOpenButton = MenuButton(m, "InspectOpenButton", "", kSurfaceRaised, sprites::kButtonDark,
                                         kText, &menu->inspectOpenText);
    menu->sellButton = MenuButton(m, "SellButton", "", kSuccess, {}, kTextOnAccent, &menu->sellText);
    menu->findInTheMarket = MenuButton(m, "FindInTheMarket", Tr("inventory.menu_market"), kBlue,
                                       sprites::kButtonSecondary, kText);
    menu->craftingButton = MenuButton(m, "CraftingButton", Tr("inventory.menu_craft"), kSurfaceRaised,
                                      sprites::kButtonDark, kText);
    menu->useButton =
        MenuButton(m, "UseButton", Tr("inventory.menu_apply"), kBlue, sprites::kButtonSecondary, kText);
    menu->removeCustom = MenuButton(m, "RemoveCustom", "", kDanger, {}, kText, &menu->removeCustomText);
    menu->createWeaponButton = MenuButton(m, "CreateWeaponButton", Tr("inventory.menu_create"), kAccent,
                                          sprites::kButtonPrimary, kTextOnAccent);
    menu->upperRarityButton = MenuButton(m, "UpperRarityButton", Tr("inventory.menu_exchange"), kBlue,
                                         sprites::kButtonSecondary, kText);
    menu->lockButton =
        MenuButton(m, "LockButton", "", kSurfaceRaised, sprites::kButtonDark, kText, &menu->lockText);
    return root;
}

} // namespace

// Passes the builders as functions, so no object is made here. The paths must be the ones the
// tile's template fields name.
void RegisterInventoryTemplates() {
    engine::Resources::RegisterTemplate(InventoryHandler::kItemTemplate, BuildTile);
    engine::Resources::RegisterTemplate(kStatTrackPart, BuildStatTrackPart);
    engine::Resources::RegisterTemplate(kFragmentPart, BuildFragmentPart);
    engine::Resources::RegisterTemplate(kCustomPart, BuildCustomPart);
    engine::Resources::RegisterTemplate(kMenuPart, BuildMenuPart);
}
