#pragma once
// Stickers (die-cut badges with a glyph, foil on the rarer tiers) and fragments (crystal shards in their
// tier's colour).
#include "Catalogue.h"
#include "Image.h"

namespace baker {

Image StickerPicture(const Catalogue& c, const WeaponRecord& w, int width, int height);
Image FragmentPicture(const Catalogue& c, const WeaponRecord& w, int width, int height);

} // namespace baker
