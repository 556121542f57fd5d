#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// Draws a mesh with its transform; material i draws sub-mesh i (the last material covers any extra parts).
class MeshRenderer : public Behaviour {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
        if (material) materials_.push_back(std::move(material));
    }

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The first material, or null.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    MaterialPtr MaterialFor(int subMesh) const;

    bool castShadows = false; // kept for scene data; this renderer draws no shadows

    // Bounds of the mesh in world space (the eight corners transformed), empty when there is no mesh.
    Bounds worldBounds() const;

  private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<MaterialPtr> materials_;
};

} // namespace engine
