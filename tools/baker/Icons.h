#pragma once
// Item pictures for weapon records: icons, roulette previews and rank-prize medallions.
#include "Catalogue.h"
#include "Image.h"
#include "Pattern.h"
#include "Silhouette.h"

namespace baker {

constexpr int kIconW = 256, kIconH = 192;

Silhouette SilhouetteFor(const WeaponRecord& w); // guns, knives and charms
Pattern PatternFor(const Catalogue& c, const WeaponRecord& w);
Rgba TierColor(const Catalogue& c, const WeaponRecord& w);

// The item itself on a transparent background, whatever kind of record it is.
Image ItemPicture(const Catalogue& c, const WeaponRecord& w, int width = kIconW, int height = kIconH);
// Tilted, with a glow in the tier's colour: the larger picture used on roulette cells and previews.
Image PreviewPicture(const Catalogue& c, const WeaponRecord& w);
// The item on a round medallion rimmed in its tier's colour.
Image RankPicture(const Catalogue& c, const WeaponRecord& w);

} // namespace baker
