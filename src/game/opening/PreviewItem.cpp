/*
 * Writes an item's picture, name and gradient into one tile, passing over any widget the template
 * leaves unassigned.
 */
#include "game/opening/PreviewItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PreviewItem::SetItem(const engine::Sprite& icon, const std::string& name) {
    if (_weapnSprite) _weapnSprite->sprite = icon;
    if (_weaponName) _weaponName->text = name;
}

void PreviewItem::SetPreserveAspect(bool preserve) {
    if (_weapnSprite) _weapnSprite->preserveAspect = preserve;
}

void PreviewItem::SetGradient(const engine::Sprite& gradient) {
    if (!_gradSprite) return;
    _gradSprite->sprite = gradient;
    // Assigning the sprite does not show a disabled image.
    _gradSprite->enabled = true;
}
