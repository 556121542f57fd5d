#pragma once
#include "engine/core/GameObject.h"

// The roulette strip's authored layout. The strip starts every spin with its world x at kStartX and a
// spin moves it to kStartX - 8 * kStartX / d for a duration d in [5, 10], so it stops between
// -0.6 * kStartX and 0.2 * kStartX; the cells reach far enough both ways that the centre marker always
// stops over the strip and the whole width of the screen shows cells, before and after every spin.
struct RouletteLayout {
    static constexpr int kCells = 72;
    static constexpr float kPitch = 200.0f; // from one cell's centre to the next
    static constexpr float kCellWidth = 188.0f;
    static constexpr float kCellHeight = 280.0f;
    static constexpr float kWindowHeight = 330.0f;
    static constexpr float kStartX = 8000.0f;
    static constexpr float kFirstCellX = -8200.0f; // the first cell's centre, from the strip's pivot
};

// Builds Canvas/OpenCasePanel (hidden), with its controller, the strip of CaseItem cells, the centre
// marker, the header and the possible-drops grid, and registers the preview tile templates
// (scene/PreviewTileTemplate.h).
engine::GameObject* BuildOpenCasePanel(engine::GameObject* canvas);
