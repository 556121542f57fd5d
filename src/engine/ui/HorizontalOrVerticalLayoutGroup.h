#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or one column, with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlWidth = false; // set the children's widths from their preferred sizes
    bool childControlHeight = false;
    bool childForceExpandWidth = false; // share spare room among the children
    bool childForceExpandHeight = false;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    void SetLayout(int axis) override;
    void AddLayoutInputs(LayoutKey& key) const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

  private:
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;
    bool isVertical_;
};

} // namespace engine
