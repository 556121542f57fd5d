/*
 * Picks the material for each part of a mesh and computes the mesh's box in world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

// Replaces only the first slot; materials of further sub-meshes stay.
void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

// Clamps at both ends: with two materials, sub-mesh 5 gets the second and -1 the first.
MaterialPtr MeshRenderer::MaterialFor(int subMesh) const {
    if (materials_.empty()) return nullptr;
    return materials_[std::min<std::size_t>(static_cast<std::size_t>(std::max(subMesh, 0)),
                                            materials_.size() - 1)];
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_ || mesh_->positions.empty()) return {};
    Bounds local = mesh_->bounds();
    glm::mat4 m = transform() ? transform()->localToWorldMatrix() : glm::mat4(1.0f);
    // Starts inside out, so the first corner sets both ends.
    Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: 5 means max x, min y, max z.
        glm::vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                         (i & 4) ? local.max.z : local.min.z};
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

} // namespace engine
