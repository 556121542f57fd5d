#pragma once
// Side-view silhouettes of weapon, knife and charm models, as named parts. Model space has x towards the
// muzzle (or blade tip) and y up. The same parts make the icon, lay out the texture islands and, later,
// are extruded into the model's mesh, so all three agree.
#include "Raster.h"

#include <string>
#include <string_view>
#include <vector>

namespace baker {

enum class Role {
    Body,   // painted with the skin
    Grip,   // skin, darker and rougher
    Metal,  // bare gunmetal
    Accent, // skin's accent colour (magazines, scope bells)
    Lens,   // glass
    Blade,  // knife blade: skin over polished steel
    Edge,   // the honed edge of a blade
};

struct Part {
    std::string name;
    Role role = Role::Body;
    Shape shape;
};

struct Silhouette {
    std::string family; // pistol, rifle, smg, sniper, shotgun, knife, charm
    std::string model;
    std::vector<Part> parts; // drawn in order, later parts on top
    Bounds bounds() const;
};

// Known families get their own construction; any other family name is drawn as a rifle. The model name
// varies proportions and fittings, so every model of a family has its own outline.
Silhouette MakeSilhouette(std::string_view family, std::string_view model);

// Maps model space into a pixel rectangle (y down), uniformly scaled and centred; `mirror` flips x so the
// other side of the model can share the same island shape.
Affine FitInto(const Bounds& modelBounds, float x, float y, float w, float h, bool mirror = false);

// The texture islands of a model: its left side in the upper half of the texture, its right side
// (mirrored) in the lower half. Mesh baking uses the same mapping for its UVs.
Affine UvIsland(const Silhouette& s, int textureW, int textureH, int island);

} // namespace baker
