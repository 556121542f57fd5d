#pragma once
#include "engine/ui/LayoutGroup.h"

#include <glm/glm.hpp>

namespace engine {

// Children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
  public:
    // The values matter: SetLayout gets the side from the remainder by 2 and the top or bottom
    // from the quotient.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // With FixedColumnCount, the count is the least: a wider grid takes as many more columns as fit.
    bool growColumns = false;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void SetLayout(int axis) override;
    void AddLayoutInputs(LayoutKey& key) const override;

  private:
    int ColumnsThatFit() const;
    int ConstraintCount() const;
};

} // namespace engine
