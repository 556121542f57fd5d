#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/storage/DropHistory.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One row of the drop history screen: what the action gave (picture, name, the tier's colour), where it
// came from, what it was worth and when.
class HistoryRowItem : public engine::Component {
  public:
    engine::Ref<engine::Image> _picture;
    engine::Ref<engine::Image> _rarity; // a strip in the tier's colour, hidden for what has no tier
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _source;
    engine::Ref<engine::Text> _value;
    engine::Ref<engine::Text> _date;

    void Set(const DropHistory::Row& row);
    long long id() const { return id_; }

  private:
    long long id_ = 0;
};
