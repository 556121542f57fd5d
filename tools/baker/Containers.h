#pragma once
// Case, box and gift pictures, in the colours of their collection.
#include "Catalogue.h"
#include "Image.h"
#include "Palette.h"

namespace baker {

// The colours every picture of a collection shares (cases, boxes, logo, background).
Palette CollectionPalette(const Catalogue& c, const std::string& collectionId);

Image CasePicture(const Catalogue& c, const CaseRecord& k);
Image BoxPicture(const Catalogue& c, const BoxRecord& b);
// The granted item's own picture tied with a bow, or a wrapped parcel when the item names nothing.
Image GiftPicture(const Catalogue& c, const GiftRecord& g);

} // namespace baker
