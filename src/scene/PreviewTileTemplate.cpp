/*
 * Registers two factories for the possible-drops tile, one plain and one for the battle pass,
 * under the template paths that PreviewController declares. Both run BuildPreviewTile, whose flag
 * changes only the root's name, the card colour and the text colour. The icon, gradient and name
 * are left without content and handed to a PreviewItem on the root. Registration has to come
 * before the first use of either path.
 */
#include "scene/PreviewTileTemplate.h"

#include "engine/core/Resources.h"
#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/opening/PreviewController.h"
#include "game/opening/PreviewItem.h"
#include "scene/Layout.h"
#include "scene/Theme.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
namespace ui = engine::ui;

namespace {

// The battle pass's own drops are gold on a dark gold card, apart from a case's.
const Color kPassCard = Color::FromHex(0x2a2414ff);
const Color kPassText = Color::FromHex(0xffd874ff);

// A preview tile: the tier gradient behind the icon, and the name under it.
std::unique_ptr<GameObject> BuildPreviewTile(bool battlePass) {
    // The caller owns the whole tile through this pointer; the children hang from the root and are
    // held below by raw pointers only.
    auto root = GameObject::Create(battlePass ? "previewItemBattePass" : "previewItem", true);
    root->rectTransform()->sizeDelta = {kPreviewCellWidth, kPreviewCellHeight};
    Image* card = root->AddComponent<Image>();
    card->sprite = theme::sprites::kCard;
    card->color = battlePass ? kPassCard : theme::kSurfaceRaised;
    card->raycastTarget = false;

    Image* grad = layout::Fill(root.get(), "GradSprite", Color::white(), 4, 4, 4, 4);
    // The gradient starts switched off, so until something enables it the tile shows the bare
    // card.
    grad->enabled = false;
    // The inset of 78 is the label's height of 72 plus its offset of 6, so the icon stops where
    // the name begins. In a tile of 240 by 280 that leaves it 204 by 184.
    Image* icon = layout::Fill(root.get(), "WeapnSprite", Color::white(), 18, 78, 18, 18);
    Text* name = ui::MakeText(root.get(), "WeaponName", "", 26, TextAnchor::MiddleCenter,
                              battlePass ? kPassText : theme::kText);
    // The label is stretched along the bottom edge, so its width of -16 is relative to the tile
    // (240 - 16 = 224) while its height of 72 is absolute.
    name->rectTransform()->anchorMin = {0, 0};
    name->rectTransform()->anchorMax = {1, 0};
    name->rectTransform()->pivot = {0.5f, 0};
    name->rectTransform()->sizeDelta = {-16, 72};
    name->rectTransform()->anchoredPosition = {0, 6};

    auto* tile = root->AddComponent<PreviewItem>();
    tile->_weapnSprite = icon;
    tile->_gradSprite = grad;
    tile->_weaponName = name;
    return root;
}

} // namespace

void RegisterPreviewTemplates() {
    engine::Resources::RegisterTemplate(PreviewController::kTemplate, [] { return BuildPreviewTile(false); });
    engine::Resources::RegisterTemplate(PreviewController::kBattlePassTemplate,
                                        [] { return BuildPreviewTile(true); });
}
