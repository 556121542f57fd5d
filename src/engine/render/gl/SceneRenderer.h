#pragma once
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/TextureCache.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

namespace engine {
class Camera;
class Decal;
class Light;
class Material;
class MeshRenderer;
class SpriteRenderer;
class World;
} // namespace engine

namespace engine::render::gl {

// Draws what each camera sees: lit meshes with their decals, then world sprites, into the camera's viewport.
class SceneRenderer {
  public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    bool Init(std::string& error);
    // area: where the logical screen lies in the target, in target pixels. After a camera has cleared its
    // viewport, underlay draws what lies behind its 3D content (the canvases it shows), then the meshes and
    // sprites it sees are drawn over that.
    using Underlay = std::function<void(Camera&)>;
    void Draw(World& world, const Rect& area, const Underlay& underlay = {});
    int lastDrawCount() const { return draws_; }

  private:
    struct GpuMesh {
        std::shared_ptr<Mesh> mesh;
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        bool valid = false; // a mesh whose indices name missing vertices is not drawn
    };
    enum Feature : std::uint32_t {
        kNormalMap = 1,
        kMetalMap = 2,
        kParallax = 4,
        kDetail = 8,
        kOcclusion = 16,
        kUnlit = 32
    };
    static std::uint32_t Features(const Material& m);
    // The lit program for a feature set (bits above, decal count in bits 8-15); null when it cannot compile.
    GlProgram* Lit(std::uint32_t features, std::string& error);
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
    void DrawCamera(Camera& camera, World& world, const Rect& area, const Underlay& underlay);
    void DrawMesh(MeshRenderer& r, const glm::mat4& view, const glm::mat4& proj, const glm::vec3& eye,
                  const std::vector<Decal*>& decals);
    void BindMaterial(GlProgram& program, const Material& m);
    void DrawSprites(const std::vector<SpriteRenderer*>& sprites, const glm::mat4& view,
                     const glm::mat4& proj, const glm::vec3& eye);

    TextureCache& textures_;
    std::unordered_map<std::uint32_t, std::unique_ptr<GlProgram>> lit_;
    GlProgram unlit_;
    bool unlitTried_ = false;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint decalSampler_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    Light* light_ = nullptr;
    int draws_ = 0;
    bool depthTouched_ = false; // this frame's depth buffer has been cleared for 3D drawing
};

} // namespace engine::render::gl
