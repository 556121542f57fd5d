// The pending-opening record: any text reads as drops or as nothing, and drops read back as written.
#include "../Harness.h"

#include "game/opening/PendingOpening.h"

namespace fuzz {

void PendingOpeningRecord(std::string_view input) {
    QuietLog();
    auto drops = PendingOpening::FromJsonList(std::string(input));
    if (!drops) return;
    auto again = PendingOpening::FromJsonList(PendingOpening::ToJson(*drops));
    Check(again.has_value(), "a record written from what was read does not read");
    if (!again) return;
    Check(again->size() == drops->size(),
          "a record written from what was read holds another number of drops");
    for (std::size_t i = 0; i < again->size() && i < drops->size(); ++i)
        Check((*again)[i].itemType == (*drops)[i].itemType && (*again)[i].itemId == (*drops)[i].itemId &&
                  (*again)[i].giftIndex == (*drops)[i].giftIndex &&
                  (*again)[i].container == (*drops)[i].container,
              "a drop comes back otherwise");
}

} // namespace fuzz
