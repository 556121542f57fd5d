/*
 * Works out the colour a graphic is drawn with and whether a point hits it, taking enclosing
 * canvas groups and clipping into account.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipping.h"

namespace engine {

Color Graphic::EffectiveColor() const {
    float groupAlpha = CanvasGroup::AlphaOf(gameObject());
    // Groups fade only the alpha: 0.8 with a tint alpha of 0.5 and a group alpha of 0.5 gives 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

bool Graphic::IsRaycastHit(glm::vec2 p) const {
    GameObject* go = gameObject();
    if (!go || !enabled || !raycastTarget || !go->activeInHierarchy() || !go->rectTransform()) return false;
    if (!go->rectTransform()->WorldRect().Contains(p)) return false;
    if (!CanvasGroup::AllowsRaycasts(go)) return false;
    return PassesClipping(go, p);
}

Canvas* Graphic::canvas() const {
    return Canvas::LayerOf(gameObject());
}

} // namespace engine
