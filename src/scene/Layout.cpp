/*
 * Turns sizes, paddings and spacings into anchored positions for children that already exist. A
 * Column keeps a running distance from its top or bottom edge and gives each child, or each Row's
 * band, the next stretch of it; a Row then places children across its band from the left, the
 * right or the centre. Both keep only numbers and own no objects, so the order of the calls alone
 * decides the order on screen.
 */
#include "scene/Layout.h"

#include "engine/ui/Build.h"
#include "engine/ui/Image.h"

namespace layout {
namespace {

// The signed vertical offset and anchor of a stack growing away from its edge.
float EdgeAnchor(Edge from) {
    return from == Edge::Top ? 1.0f : 0.0f;
}
// The vertical axis points up, so moving away from the top edge is negative and away from the
// bottom edge positive.
float Away(Edge from) {
    return from == Edge::Top ? -1.0f : 1.0f;
}

} // namespace

// The parent only names whose children the column stacks; each child is placed by its own transform.
Column::Column(engine::GameObject* /*parent*/, ColumnOptions options)
    : options_(options), cursor_(options.from == Edge::Top ? options.padding.top : options.padding.bottom) {}

// Returns where the next child starts and moves the cursor past it. Spacing goes in before every
// child but the first, so extent() has no trailing gap. With top padding 40 and spacing 10,
// heights 400 and 90 start at 40 and 450, and the cursor ends at 540.
float Column::Next(float height) {
    if (!first_) cursor_ += options_.spacing;
    first_ = false;
    float start = cursor_;
    cursor_ += height;
    return start;
}

engine::RectTransform* Column::Add(engine::GameObject* child, glm::vec2 size, Align align, float x) {
    float start = Next(size.y);
    float anchorX = align == Align::Left ? 0.0f : align == Align::Right ? 1.0f : 0.5f;
    // Padding pushes inwards from the chosen side and is ignored for a centred child. The shift x
    // is not mirrored: a positive x moves the child right in all three cases.
    float across = align == Align::Left    ? options_.padding.left + x
                   : align == Align::Right ? -options_.padding.right + x
                                           : x;
    engine::RectTransform* rect = child->rectTransform();
    rect->Place({anchorX, EdgeAnchor(options_.from)}, size, {across, Away(options_.from) * start});
    return rect;
}

Column& Column::Space(float pixels) {
    // Leaves first_ alone, so the usual spacing is still added after it. A negative value pulls
    // the next child back over the previous one.
    cursor_ += pixels;
    return *this;
}

Row Column::AddRow(float height, RowOptions options) {
    float start = Next(height);
    // The row copies the band's position, so it stays usable after the column has moved on or gone
    // out of scope.
    return Row(options_.from, start, height, options);
}

Row Column::AddRow(float height) {
    return AddRow(height, RowOptions{});
}

Row::Row(Edge from, float offset, float height, RowOptions options)
    : from_(from), offset_(offset), height_(height), options_(options) {}

// A child of 56 in a band of 80 starts 12 pixels into the band. One taller than the band sticks
// out equally on both sides.
engine::RectTransform* Row::Place(engine::GameObject* child, glm::vec2 size, float anchorX, float x) {
    // Centred on the band: the child's near edge is half the spare height past the band's near edge.
    float start = offset_ + (height_ - size.y) / 2;
    engine::RectTransform* rect = child->rectTransform();
    rect->Place({anchorX, EdgeAnchor(from_)}, size, {x, Away(from_) * start});
    return rect;
}

engine::RectTransform* Row::Add(engine::GameObject* child, glm::vec2 size) {
    // left_ counts from the padding, not from the edge. It is independent of right_, so the caller
    // must see that both groups fit the width.
    if (!firstLeft_) left_ += options_.spacing;
    firstLeft_ = false;
    engine::RectTransform* rect = Place(child, size, 0.0f, options_.padding.left + left_);
    left_ += size.x;
    return rect;
}

engine::RectTransform* Row::AddRight(engine::GameObject* child, glm::vec2 size) {
    if (!firstRight_) right_ += options_.spacing;
    firstRight_ = false;
    engine::RectTransform* rect = Place(child, size, 1.0f, -(options_.padding.right + right_));
    right_ += size.x;
    return rect;
}

engine::RectTransform* Row::AddCentered(engine::GameObject* child, glm::vec2 size, float x) {
    return Place(child, size, 0.5f, x);
}

// Flips the inset on an axis whose anchor is past the middle: anchor {1, 0.5} with inset {20, 0}
// gives the offset {-20, 0}. On a centred axis the value passes unchanged, so there a positive y
// means up.
engine::RectTransform* Pin(engine::GameObject* child, glm::vec2 anchor, glm::vec2 size, glm::vec2 inset) {
    // Inset points inwards: from the left edge rightwards, from the top edge downwards.
    glm::vec2 offset{anchor.x < 0.5f   ? inset.x
                     : anchor.x > 0.5f ? -inset.x
                                       : inset.x,
                     anchor.y < 0.5f   ? inset.y
                     : anchor.y > 0.5f ? -inset.y
                                       : inset.y};
    engine::RectTransform* rect = child->rectTransform();
    rect->Place(anchor, size, offset);
    return rect;
}

engine::Image* Fill(engine::GameObject* parent, std::string name, engine::Color color, float left,
                    float bottom, float right, float top, engine::Sprite sprite) {
    engine::Image* image = engine::ui::MakeImage(parent, std::move(name), color, std::move(sprite));
    image->rectTransform()->Stretch(left, bottom, right, top);
    image->raycastTarget = false;
    return image;
}

} // namespace layout
