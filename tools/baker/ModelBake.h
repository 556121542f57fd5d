#pragma once
// The "models" section of the bake: a solid mesh for every model the catalogue names (guns, knives and
// charms; stickers have none), with a description beside it of what the game hangs on the model: the size
// factor of its inspect component, its charm anchors and its StatTrak counter.
#include "SpriteBake.h"

namespace baker {

BakeResult BakeModels(const BakeOptions& options);

} // namespace baker
