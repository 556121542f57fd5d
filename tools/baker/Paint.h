#pragma once
// Paints a silhouette's parts into a picture: each part shaded as a bevelled plate lit from the top left,
// a thin rim between parts and a dark outline around the whole, on a transparent background.
#include "Pattern.h"
#include "Silhouette.h"

#include <functional>

namespace baker {

// The finish of one point of a part, given the point in model space.
using Shader = std::function<Surface(const Part& part, Vec2 model)>;

struct PaintStyle {
    float outlinePx = 2.0f;
    Rgba outline = {0.05f, 0.05f, 0.06f, 1};
    float bevelPx = 4.0f;
    float rimDarken = 0.45f;
};

// Draws into `img` (which may already hold a background); returns the coverage of the painted parts.
Mask PaintParts(Image& img, const std::vector<Part>& parts, const Affine& toPixels, const Shader& shader,
                const PaintStyle& style = {});

// The usual finish of each role for a weapon painted with `pattern`.
Surface WeaponFinish(const Pattern& pattern, Role role, Vec2 model);
Shader WeaponShader(const Pattern& pattern);

// A soft glow of `color` around a coverage mask (for previews and badges).
void AddGlow(Image& img, const Mask& coverage, Rgba color, float radiusPx, float strength);

} // namespace baker
