#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>
#include <string>

// Layout helpers for building panels top to bottom without absolute offsets. They place children of
// one parent when the panel is built (no object is added between them, so object paths stay as named),
// each child anchored to the edge it is stacked from, so a card that grows keeps its rows in place.
//
// A panel written with them (see scene/BuyPanel.cpp):
//
//   GameObject* window = theme::MakeOverlay(canvas, "BuyPanel", 900, 1320)->Find("Window");
//   layout::Column top(window, {.padding = {.top = 40}, .spacing = 10});
//   top.Add(logo, {460, 400});
//   top.Add(name, {820, 90});
//   layout::Row amount = top.AddRow(80, {.padding = {.left = 80, .right = 100}});
//   amount.Add(caption, {400, 56});        // from the left edge
//   amount.AddRight(count, {200, 80});     // from the right edge
//   layout::Column bottom(window, {.padding = {.bottom = 46}, .spacing = 24, .from = layout::Edge::Bottom});
//   bottom.Add(close, {700, 120});          // the lowest first
//   bottom.Add(buy, {700, 140});
//
// Moving a row means moving its line; the rows after it follow.
namespace engine {
class Image;
}

namespace layout {

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

enum class Edge { Top, Bottom };          // where a column starts
enum class Align { Left, Center, Right }; // where a column's child sits across

struct RowOptions {
    Padding padding; // left and right are used
    float spacing = 0;
};

struct ColumnOptions {
    Padding padding;
    float spacing = 0; // between two consecutive children
    Edge from = Edge::Top;
};

class Row;

// A vertical stack of children of one parent, from its top (or bottom) edge.
class Column {
  public:
    explicit Column(engine::GameObject* parent, ColumnOptions options = {});

    // Places the next child: size in canvas pixels, across as aligned (x shifts a centred child).
    engine::RectTransform* Add(engine::GameObject* child, glm::vec2 size, Align align = Align::Center,
                               float x = 0);
    engine::RectTransform* Add(engine::Component* child, glm::vec2 size, Align align = Align::Center,
                               float x = 0) {
        return Add(child->gameObject(), size, align, x);
    }
    // Extra room before the next child, on top of the spacing.
    Column& Space(float pixels);
    // A band of that height for a horizontal row of children of the same parent.
    Row AddRow(float height, RowOptions options);
    Row AddRow(float height);

    // How far the stack reaches from its edge, padding included.
    float extent() const { return cursor_; }

  private:
    float Next(float height);

    ColumnOptions options_;
    float cursor_;
    bool first_ = true;
};

// A horizontal row of children of one parent inside a band, each centred on the band's height; children
// are stacked from the left edge with Add and from the right edge with AddRight.
class Row {
  public:
    // A band whose near edge is `offset` pixels from the parent's top (or bottom) edge.
    Row(Edge from, float offset, float height, RowOptions options = {});

    engine::RectTransform* Add(engine::GameObject* child, glm::vec2 size);
    engine::RectTransform* Add(engine::Component* child, glm::vec2 size) {
        return Add(child->gameObject(), size);
    }
    engine::RectTransform* AddRight(engine::GameObject* child, glm::vec2 size);
    engine::RectTransform* AddRight(engine::Component* child, glm::vec2 size) {
        return AddRight(child->gameObject(), size);
    }
    // A child centred on the band, shifted by x.
    engine::RectTransform* AddCentered(engine::GameObject* child, glm::vec2 size, float x = 0);
    engine::RectTransform* AddCentered(engine::Component* child, glm::vec2 size, float x = 0) {
        return AddCentered(child->gameObject(), size, x);
    }

  private:
    engine::RectTransform* Place(engine::GameObject* child, glm::vec2 size, float anchorX, float x);

    Edge from_;
    float offset_;
    float height_;
    RowOptions options_;
    float left_ = 0;
    float right_ = 0;
    bool firstLeft_ = true;
    bool firstRight_ = true;
};

// Places a child at one of nine points of its parent (anchor and pivot 0, 0.5 or 1 each way), `inset`
// pixels in from that point: the way to pin a lone close button to a corner.
engine::RectTransform* Pin(engine::GameObject* child, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 inset = {0, 0});
inline engine::RectTransform* Pin(engine::Component* child, glm::vec2 anchor, glm::vec2 size,
                                  glm::vec2 inset = {0, 0}) {
    return Pin(child->gameObject(), anchor, size, inset);
}

// An image over the whole of its parent less the insets, that takes no taps: a tile's card, gradient or
// picture.
engine::Image* Fill(engine::GameObject* parent, std::string name, engine::Color color, float left = 0,
                    float bottom = 0, float right = 0, float top = 0, engine::Sprite sprite = {});

} // namespace layout
