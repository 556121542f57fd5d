#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

namespace engine {

// Projects its material's main texture onto the lit meshes inside its box. The box is centred on the
// transform, `size` wide in local x, y, z, and the picture is cast along local -Z: local x goes right across
// the picture and local y up. Surfaces that face away from the projection are left bare. It follows its
// transform every frame; a model takes a handful of decals (the nearest ones when there are more).
class Decal : public Behaviour {
  public:
    static constexpr int kMaxPerModel = 8;

    glm::vec3 size{0.1f, 0.1f, 0.1f};
    float opacity = 1.0f;

    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

    // Maps world space into the box: inside when every coordinate lies in [-0.5, 0.5].
    glm::mat4 worldToDecalMatrix() const;
    // Whether the decal's box reaches the renderer's world bounds.
    bool Touches(const MeshRenderer& renderer) const;
    // Whether the line through the middle of the box, along its projection, meets a triangle of the
    // renderer's mesh: the decal's centre then lands on that surface.
    bool CentreMeets(const MeshRenderer& renderer) const;

  private:
    MaterialPtr material_;
};

} // namespace engine
