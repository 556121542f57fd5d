#pragma once
// Collection logos and backgrounds, and the rarity glows and bands.
#include "Catalogue.h"
#include "Image.h"

namespace baker {

Image CollectionLogo(const Catalogue& c, const CollectionRecord& k);
Image CollectionBackground(const Catalogue& c, const CollectionRecord& k); // 540 x 960, opaque
Image RarityGradient(const RarityRecord& r);                               // radial glow, transparent edges
Image RarityBand(const RarityRecord& r); // a horizontal band fading at the ends

} // namespace baker
