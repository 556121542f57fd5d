#pragma once
#include "engine/json/JsonFields.h"

#include <glm/vec3.hpp>

// One sticker or charm applied to a weapon, at its place in the model's local space.
struct CustomElementData {
    int itemId = 0;
    glm::vec3 position{0, 0, 0};

    IV_JSON_FIELDS(itemId, position)
};
