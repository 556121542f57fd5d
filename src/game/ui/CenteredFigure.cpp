/*
 * Recomputes the widths and centres of both labels from their preferred widths on each late
 * update, keeping nothing between frames.
 */
#include "game/ui/CenteredFigure.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>

void CenteredFigure::LateUpdate() {
    engine::Text* figure = _figure.Get();
    engine::Text* unit = _unit.Get();
    if (!figure || !unit) return;
    float unitWidth = unit->preferredWidth();
    // A unit 50 wide leaves the figure at most 760 - 50 - 10 = 700; the floor of 1 keeps the width
    // positive when nothing is left.
    float figureWidth = std::min(figure->preferredWidth(), std::max(_maxWidth - unitWidth - _gap, 1.0f));
    float left = _centerX - (figureWidth + _gap + unitWidth) / 2;
    engine::RectTransform* f = figure->rectTransform();
    engine::RectTransform* u = unit->rectTransform();
    // Both are placed by their centres, so a size change keeps them on the line.
    f->sizeDelta.x = figureWidth;
    f->anchoredPosition.x = left + figureWidth / 2;
    u->sizeDelta.x = unitWidth;
    u->anchoredPosition.x = left + figureWidth + _gap + unitWidth / 2;
}
