/*
 * Draws a world's cameras with GL: for each one the clear, the caller's underlay, the lit meshes
 * with their decals, then the blended sprites. Draw picks the light and the camera order once per
 * frame and hands each camera to DrawCamera, which sets the viewport and GL state that DrawMesh
 * and DrawSprites rely on. Meshes are uploaded and shader variants compiled on first use and then
 * kept, while depthTouched_ tells later cameras whether the depth buffer was cleared this frame.
 * Init must run before the first Draw, since it makes the sprite quad and the decal sampler.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render::gl {
namespace {
// Texture units: the material's seven slots, then one per decal.
enum Unit { kMain, kMetal, kBump, kParallax, kOcclusion, kDetailMask, kDetailAlbedo, kDecal0 };

// The lit shader is compiled once per combination of the features a draw uses (the material's maps and
// keywords, how many decals reach the model), so software GL never runs code for a map that is not there.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel, uView, uProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTangent;
out vec2 vUv;
#if DECALS > 0
uniform mat4 uDecalMatrix[DECALS];
out vec3 vDecal[DECALS]; // the point in each decal's box; the mapping is affine, so it interpolates exactly
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
    vUv = aUv;
#if DECALS > 0
    for (int i = 0; i < DECALS; ++i) vDecal[i] = (uDecalMatrix[i] * w).xyz;
#endif
    gl_Position = uProj * uView * w;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUv;
uniform sampler2D uMainTex, uMetallicGlossMap, uBumpMap, uParallaxMap, uOcclusionMap, uDetailMask, uDetailAlbedoMap;
uniform vec4 uColor;
uniform float uMetallic, uGlossiness, uParallax;
uniform vec3 uEye, uLightDir, uLightColor, uAmbient;
uniform float uSpecular;
#if DECALS > 0
in vec3 vDecal[DECALS];
uniform vec3 uDecalAxis[DECALS];
uniform vec4 uDecalColor[DECALS];
uniform sampler2D uDecalTex[DECALS];
#endif
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vWorld);
    vec2 uv = vUv;
#if NORMALMAP || PARALLAX
    vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    mat3 tbn = mat3(t, b, n);
#endif
#if PARALLAX
    vec3 vt = transpose(tbn) * v;
    uv += (texture(uParallaxMap, uv).g - 0.5) * uParallax * vt.xy / max(vt.z, 0.25);
#endif
    vec4 albedo = texture(uMainTex, uv) * uColor;
#if DETAIL
    albedo.rgb *= mix(vec3(1.0), texture(uDetailAlbedoMap, uv).rgb * 2.0, texture(uDetailMask, uv).a);
#endif
    // Sampler arrays take only constant indices, so each decal is written out.
#define APPLY_DECAL(i) { \
        vec3 p = vDecal[i]; \
        if (all(lessThanEqual(abs(p), vec3(0.5))) && dot(n, uDecalAxis[i]) >= 0.2) { \
            vec4 d = textureLod(uDecalTex[i], p.xy + 0.5, 0.0) * uDecalColor[i]; \
            albedo.rgb = mix(albedo.rgb, d.rgb, d.a); \
        } }
#if DECALS > 0
    APPLY_DECAL(0)
#endif
#if DECALS > 1
    APPLY_DECAL(1)
#endif
#if DECALS > 2
    APPLY_DECAL(2)
#endif
#if DECALS > 3
    APPLY_DECAL(3)
#endif
#if DECALS > 4
    APPLY_DECAL(4)
#endif
#if DECALS > 5
    APPLY_DECAL(5)
#endif
#if DECALS > 6
    APPLY_DECAL(6)
#endif
#if DECALS > 7
    APPLY_DECAL(7)
#endif
#if UNLIT
    fragColor = albedo;
#else
#if NORMALMAP
    n = normalize(tbn * (texture(uBumpMap, uv).xyz * 2.0 - 1.0));
#endif
    float metallic = uMetallic, gloss = uGlossiness;
#if METALMAP
    vec4 mg = texture(uMetallicGlossMap, uv);
    metallic = mg.r;
    gloss = mg.a;
#endif
    float occlusion = 1.0;
#if OCCLUSION
    occlusion = texture(uOcclusionMap, uv).g;
#endif
    vec3 l = normalize(-uLightDir);
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float power = exp2(gloss * 10.0 + 1.0);
    float spec = pow(max(dot(n, h), 0.0), power) * (power + 2.0) * 0.125 * ndl;
    vec3 ambient = uAmbient * occlusion;
    vec3 color = albedo.rgb * (1.0 - metallic) * (ambient + uLightColor * ndl)
                 + mix(vec3(0.04), albedo.rgb, metallic) * uLightColor * spec * uSpecular
                 + albedo.rgb * metallic * ambient;
    fragColor = vec4(color, albedo.a);
#endif
}
)";

// The quad's corners run from -0.5 to 0.5, so adding 0.5 turns a position into a 0 to 1 place
// inside uUvRect (xy its origin, zw its size).
const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
    vUv = uUvRect.xy + (aPos + 0.5) * uUvRect.zw;
    gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";
// With an opaque white uColor, 8-bit alphas of 0 and 1 are discarded (1/255 is about 0.0039) and 2
// is kept.
const char* kSpriteFragment = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * uColor;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

glm::vec4 Vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// "uDecalMatrix[3]" and the like, made once.
struct DecalUniformNames {
    // Fixed buffers, so setting decal uniforms for each draw formats no names again. The names
    // must match the arrays declared in the lit shaders.
    char matrix[Decal::kMaxPerModel][32], axis[Decal::kMaxPerModel][32], color[Decal::kMaxPerModel][32],
        texture[Decal::kMaxPerModel][32];
    DecalUniformNames() {
        for (int i = 0; i < Decal::kMaxPerModel; ++i) {
            std::snprintf(matrix[i], sizeof matrix[i], "uDecalMatrix[%d]", i);
            std::snprintf(axis[i], sizeof axis[i], "uDecalAxis[%d]", i);
            std::snprintf(color[i], sizeof color[i], "uDecalColor[%d]", i);
            std::snprintf(texture[i], sizeof texture[i], "uDecalTex[%d]", i);
        }
    }
};
// Built at the first call and shared by Lit and DrawMesh from then on.
const DecalUniformNames& Names() {
    static const DecalUniformNames names;
    return names;
}
} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {}

// Needs the GL context that made these objects to be current. The shader programs are not listed
// here because GlProgram deletes its own.
SceneRenderer::~SceneRenderer() {
    for (auto& [k, g] : meshes_) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (decalSampler_) glDeleteSamplers(1, &decalSampler_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

// Makes the GL objects that do not depend on any scene. It returns true in every case, since
// shader errors show up later, in Lit and DrawSprites.
bool SceneRenderer::Init(std::string& error) {
    // Programs are compiled when a frame first needs them: most screens draw no model, and a start should
    // not wait for them. One that does not compile is logged and what needs it is not drawn.
    (void)error;
    // Decals read their pictures at full size with plain bilinear filtering, the cheapest lookup there is.
    glGenSamplers(1, &decalSampler_);
    // A sampler object overrides the filter and wrap settings of whatever texture is bound to its
    // unit, so a picture can serve as a decal and as a material map with different filtering.
    glSamplerParameteri(decalSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(decalSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(decalSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(decalSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampler bindings belong to the texture unit, not to a program or texture, so binding them
    // once here holds for every later decal draw.
    for (int i = 0; i < Decal::kMaxPerModel; ++i)
        glBindSampler(kDecal0 + i, decalSampler_);
    // Two triangles forming a unit square around the origin. DrawSprites scales it to each
    // sprite's size, and kSpriteVertex derives the uv from these same corners.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so DrawSprites only has to bind
    // quadVao_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// Returns the program for one set of features, compiling it the first time. The low bits of
// features are the map flags and bits 8 to 15 the decal count. The program stays owned by lit_.
// Null means it did not compile, and error is filled only on the call that tried.
GlProgram* SceneRenderer::Lit(std::uint32_t features, std::string& error) {
    auto it = lit_.find(features);
    if (it != lit_.end()) return it->second.get();
    std::string defines;
    auto define = [&](const char* name, bool on) {
        defines += std::string("#define ") + name + (on ? " 1\n" : " 0\n");
    };
    define("NORMALMAP", features & kNormalMap);
    define("METALMAP", features & kMetalMap);
    define("PARALLAX", features & kParallax);
    define("DETAIL", features & kDetail);
    define("OCCLUSION", features & kOcclusion);
    define("UNLIT", features & kUnlit);
    // For example, features of 0x300 plus some flags gives DECALS 3, which sizes the uniform
    // arrays and switches on APPLY_DECAL 0 to 2.
    defines += "#define DECALS " + std::to_string((features >> 8) & 0xFF) + "\n";
    auto program = std::make_unique<GlProgram>();
    // The defines go in front of the source, and Build puts the version line in front of both,
    // where GLSL requires it.
    if (!program->Build((defines + kLitVertex).c_str(), (defines + kLitFragment).c_str(), error)) {
        lit_[features] = nullptr; // not tried again
        return nullptr;
    }
    // glUniform1i writes to the program in use, so this has to come before the sampler units are
    // set. They are stored in the program and need setting only once.
    program->Use();
    const char* samplers[] = {"uMainTex",      "uMetallicGlossMap", "uBumpMap",        "uParallaxMap",
                              "uOcclusionMap", "uDetailMask",       "uDetailAlbedoMap"};
    // A sampler this variant does not use has location -1, and GL ignores the call.
    for (int i = 0; i < 7; ++i)
        glUniform1i(program->Uniform(samplers[i]), i);
    for (int i = 0; i < static_cast<int>((features >> 8) & 0xFF); ++i)
        glUniform1i(program->Uniform(Names().texture[i]), kDecal0 + i);
    return (lit_[features] = std::move(program)).get();
}

// Turns a material into the flag bits Lit compiles for; DrawMesh adds the decal count above them.
// A new flag needs a bit below bit 8 and a define in Lit.
std::uint32_t SceneRenderer::Features(const Material& m) {
    std::uint32_t f = 0;
    // The normal map needs both the keyword and a texture, while the other maps are switched on by
    // their texture alone.
    if (m.IsKeywordEnabled("_NORMALMAP") && m.HasTexture("_BumpMap")) f |= kNormalMap;
    if (m.HasTexture("_MetallicGlossMap")) f |= kMetalMap;
    if (m.HasTexture("_ParallaxMap")) f |= kParallax;
    if (m.HasTexture("_DetailAlbedoMap")) f |= kDetail; // without a mask the detail covers everything
    if (m.HasTexture("_OcclusionMap")) f |= kOcclusion;
    if (m.shader == "Unlit") f |= kUnlit;
    return f;
}

// Returns the mesh's GPU copy, filling it again when the mesh's version has changed. The map is
// keyed by address, which is sound because the entry's shared pointer keeps the mesh alive, so no
// other mesh can take that address while the entry exists.
SceneRenderer::GpuMesh& SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // An invalid mesh also returns here on later frames, so its error is logged once per version
    // and not on every draw.
    if (g.mesh == mesh && g.version == mesh->version()) return g;
    // The GL objects are made once per entry; a later version only refills the buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.mesh = mesh;
    g.version = mesh->version();
    std::string why;
    // Validation comes before any upload, so a bad mesh leaves the buffers untouched, and DrawMesh
    // skips it by the valid flag.
    g.valid = mesh->Validate(&why);
    if (!g.valid) {
        Debug::LogError("Mesh \"" + mesh->name + "\" is not drawn: " + why);
        return g;
    }
    const std::size_t n = mesh->positions.size();
    // Interleaved position, normal, tangent, uv; missing attributes are filled with neutral values.
    std::vector<float> data(n * 12);
    // Only positions set the vertex count. Shorter normal, tangent or uv lists are topped up, so a
    // mesh without uvs samples its textures at (0, 0).
    for (std::size_t i = 0; i < n; ++i) {
        float* d = &data[i * 12];
        glm::vec3 p = mesh->positions[i];
        glm::vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 0, 1);
        glm::vec4 t = i < mesh->tangents.size() ? mesh->tangents[i] : glm::vec4(1, 0, 0, 1);
        glm::vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0);
        float v[12] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, t.z, t.w, uv.x, uv.y};
        std::copy_n(v, 12, d);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // g.vao is bound. That is what lets DrawMesh bind the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    // Twelve floats make 48 bytes per vertex, with the normal at byte 12, the tangent at 24 and
    // the uv at 40. The attribute numbers match the layout locations in kLitVertex.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindVertexArray(0);
    return g;
}

// Draws one frame into the bound target, with area being the canvas's place in it. The draw count
// and the depth flag start afresh here, so they cover all cameras of the frame together.
void SceneRenderer::Draw(World& world, const Rect& area, const Underlay& underlay) {
    draws_ = 0;
    depthTouched_ = false;
    std::vector<Camera*> cameras = world.ActiveComponents<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    // Cameras with a lower depth draw first and later ones paint over them; the stable sort keeps
    // the world's order between equal depths.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    light_ = nullptr;
    for (Light* l : world.ActiveComponents<Light>())
        if (l->isActiveAndEnabled()) {
            // The first enabled light lights every camera. Without one light_ stays null, and lit
            // meshes get ambient light only.
            light_ = l;
            break;
        }
    for (Camera* c : cameras)
        DrawCamera(*c, world, area, underlay);
    // Meshes nobody holds any more are let go.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A count of 1 means that only this cache still holds the mesh. The sweep runs after all
        // cameras, so no GpuMesh reference is in use when an entry is erased.
        if (it->second.mesh.use_count() == 1) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // Leaves scissoring and depth testing off, so what is drawn after the scene is neither cut to
    // the last camera's rectangle nor hidden by its depth.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

// Draws one camera into its part of the area. The order matters: the clear comes first, the
// underlay goes behind the scene, and meshes write the depth that sprites are then tested against.
void SceneRenderer::DrawCamera(Camera& camera, World& world, const Rect& area, const Underlay& underlay) {
    Rect px = camera.pixelRect();
    // Camera rectangles are in Screen pixels and the target may be larger or smaller. With a
    // Screen 1080 wide and an area 540 wide starting at 10, a camera at x 100 lands at 10 + 100 *
    // 0.5 = 60.
    float sx = area.width / static_cast<float>(Screen::width),
          sy = area.height / static_cast<float>(Screen::height);
    auto x = static_cast<GLint>(std::lround(area.x + px.x * sx)),
         y = static_cast<GLint>(std::lround(area.y + px.y * sy));
    auto w = static_cast<GLsizei>(std::lround(px.width * sx)),
         h = static_cast<GLsizei>(std::lround(px.height * sy));
    // A camera that rounds to no pixels draws nothing at all, and its underlay is not called
    // either.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps a camera's clear
    // inside its own rectangle.
    glScissor(x, y, w, h);
    const std::vector<MeshRenderer*>& renderers = world.ActiveComponents<MeshRenderer>();
    std::vector<SpriteRenderer*> sprites = world.ActiveComponents<SpriteRenderer>();
    std::erase_if(sprites, [](SpriteRenderer* s) { return !s->isActiveAndEnabled() || !s->sprite; });
    // Decides whether depth is needed at all, so the test has to match the one in the draw loop
    // below.
    const bool anyMesh = std::any_of(renderers.begin(), renderers.end(), [](MeshRenderer* r) {
        return r->isActiveAndEnabled() && r->mesh() && !r->mesh()->indices.empty();
    });
    // Until something 3D is drawn the depth buffer holds nothing worth clearing: a screen of 2D panels
    // under a camera clears no depth at all, which software GL pays for on every pixel.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | (depthTouched_ ? GL_DEPTH_BUFFER_BIT : 0));
    } else if (camera.clearFlags == CameraClearFlags::Depth && depthTouched_) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Runs after the clear, which would otherwise wipe it, and before any mesh or sprite, so that
    // the scene covers it. An unset callback is skipped.
    if (underlay) {
        underlay(camera);
        glViewport(x, y, w, h); // the underlay drew over the whole canvas area
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
    }
    // With nothing 3D to draw, the depth buffer stays untouched and the next camera can skip
    // clearing it too.
    if (!anyMesh && sprites.empty()) return;
    if (!depthTouched_) {
        // The whole target, as if the frame had begun with it, since later cameras may draw elsewhere.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        depthTouched_ = true;
    }
    glm::mat4 view = camera.worldToCameraMatrix(), proj = camera.projectionMatrix();
    glm::vec3 eye = camera.transform() ? camera.transform()->position() : glm::vec3(0);

    std::vector<Decal*> decals = world.ActiveComponents<Decal>();
    std::erase_if(decals, [](Decal* d) { return !d->isActiveAndEnabled() || !d->material(); });
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn later at exactly the same depth win.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // models from the baker are not all closed; both sides are lit correctly
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the target's own alpha builds up as coverage: a
    // half-transparent surface over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so opaque pixels stay
    // opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (MeshRenderer* r : renderers)
        if (r->isActiveAndEnabled() && r->mesh() && !r->mesh()->indices.empty())
            DrawMesh(*r, view, proj, eye, decals);
    // Sprites come after every mesh because they blend with what is already there and do not write
    // depth themselves.
    DrawSprites(sprites, view, proj, eye);
}

// Binds the material's textures and sets its uniforms. The program must already be in use, since
// the glUniform calls go to the current one.
void SceneRenderer::BindMaterial(GlProgram& p, const Material& m) {
    auto bind = [&](int unit, const char* slot) {
        Texture t = m.GetTexture(slot);
        // An empty slot leaves the unit as the previous draw had it.
        if (!t) return;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(t.path));
    };
    glActiveTexture(GL_TEXTURE0 + kMain);
    Texture main = m.mainTexture();
    // White stands in for a missing main texture, so the surface shows the plain material colour.
    glBindTexture(GL_TEXTURE_2D, main ? textures_.Get(main.path) : textures_.white());
    bind(kMetal, "_MetallicGlossMap");
    bind(kBump, "_BumpMap");
    bind(kParallax, "_ParallaxMap");
    bind(kOcclusion, "_OcclusionMap");
    Texture mask = m.GetTexture("_DetailMask");
    glActiveTexture(GL_TEXTURE0 + kDetailMask);
    // White has an alpha of 1, which the shader reads as full detail everywhere.
    glBindTexture(GL_TEXTURE_2D, mask ? textures_.Get(mask.path) : textures_.white());
    bind(kDetailAlbedo, "_DetailAlbedoMap");
    glUniform4fv(p.Uniform("uColor"), 1, glm::value_ptr(Vec(m.color())));
    // Variants with a metallic map take metallic and gloss from its red and alpha channels and
    // ignore these two values.
    glUniform1f(p.Uniform("uMetallic"), std::clamp(m.GetFloat("_Metallic", 0.0f), 0.0f, 1.0f));
    glUniform1f(p.Uniform("uGlossiness"), std::clamp(m.GetFloat("_Glossiness", 0.5f), 0.0f, 1.0f));
    // At the default of 0.02 a height of 1 shifts the uv by (1 - 0.5) * 0.02 = 0.01, times the
    // slope of the view direction.
    glUniform1f(p.Uniform("uParallax"), m.GetFloat("_Parallax", 0.02f));
}

// Draws each submesh with its own material and shader variant. The transform, the light and the
// list of decals are worked out once and shared by all submeshes.
void SceneRenderer::DrawMesh(MeshRenderer& r, const glm::mat4& view, const glm::mat4& proj,
                             const glm::vec3& eye, const std::vector<Decal*>& decals) {
    GpuMesh& g = Upload(r.mesh());
    if (!g.valid) return;
    glm::mat4 model = r.transform()->localToWorldMatrix();
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Stretched by 2
    // along x, the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to the
    // surface direction (1, -1, 0), now (2, -1, 0).
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glm::vec3 lightDir = light_ ? light_->direction() : glm::vec3(0, 0, -1);
    Color lc = light_ ? light_->color : Color::black();
    float li = light_ ? light_->intensity : 0.0f;
    Color amb = RenderSettings::ambientLight;

    // The decals whose boxes reach this model, nearest first, up to what the shader takes.
    std::vector<std::pair<float, Decal*>> near;
    Bounds b = r.worldBounds();
    for (Decal* d : decals)
        if (d->Touches(r)) near.push_back({glm::length(d->transform()->position() - b.center()), d});
    // Distance is measured to the centre of the model's bounds, so beyond the limit the farthest
    // decals are dropped. The shader applies them in this order, so where opaque decals overlap
    // the farther one shows.
    std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const int count = std::min<int>(static_cast<int>(near.size()), Decal::kMaxPerModel);

    glBindVertexArray(g.vao);
    const Mesh& mesh = *r.mesh();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        SubMesh sm = mesh.GetSubMesh(s);
        if (sm.indexCount == 0) continue;
        MaterialPtr mat = r.MaterialFor(s);
        static const Material fallback; // a renderer with no material draws plain white
        const Material& m = mat ? *mat : fallback;
        std::string error;
        // The count goes into bits 8 and up, where Lit reads it back, so the same material
        // compiles once for each number of decals it meets.
        GlProgram* p = Lit(Features(m) | (static_cast<std::uint32_t>(count) << 8), error);
        if (!p) {
            // Lit fills the error only when it tried to compile, so a broken variant is logged
            // once and then skipped quietly.
            if (!error.empty()) Debug::LogError("A lit shader variant did not compile: " + error);
            continue;
        }
        p->Use();
        // Programs are shared by every mesh and material with the same features, so all uniforms
        // are set again for each draw.
        glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix4fv(p->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
        glUniformMatrix4fv(p->Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
        glUniformMatrix3fv(p->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(p->Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform3f(p->Uniform("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(p->Uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
        glUniform3f(p->Uniform("uAmbient"), amb.r, amb.g, amb.b);
        glUniform1f(p->Uniform("uSpecular"), RenderSettings::specularStrength);
        for (int i = 0; i < count; ++i) {
            Decal* d = near[i].second;
            glm::mat4 dm = d->worldToDecalMatrix();
            glUniformMatrix4fv(p->Uniform(Names().matrix[i]), 1, GL_FALSE, glm::value_ptr(dm));
            // The decal's local z axis in world space. The shader compares it with the surface
            // normal to keep the decal off faces turned away from it.
            glm::vec3 axis = glm::normalize(d->transform()->rotation() * glm::vec3(0, 0, 1));
            glUniform3fv(p->Uniform(Names().axis[i]), 1, glm::value_ptr(axis));
            Color c = d->material()->color();
            // Opacity scales only the alpha, which the shader uses as the mix factor between
            // surface and decal; at 0 the decal leaves no trace.
            glUniform4f(p->Uniform(Names().color[i]), c.r, c.g, c.b,
                        c.a * std::clamp(d->opacity, 0.0f, 1.0f));
            glActiveTexture(GL_TEXTURE0 + kDecal0 + i);
            Texture t = d->material()->mainTexture();
            glBindTexture(GL_TEXTURE_2D, t ? textures_.Get(t.path) : textures_.white());
        }
        BindMaterial(*p, m);
        // Opaque surfaces skip blending, which software GL pays for on every pixel; a see-through colour
        // keeps it.
        if (m.color().a < 1.0f)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        // With an index buffer bound, the last argument is a byte offset into it: an indexStart of
        // 300 gives 300 * 4 = 1200.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(sm.indexStart) * sizeof(std::uint32_t)));
        ++draws_;
    }
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    glBindVertexArray(0);
}

// Draws the sprites as textured quads, back to front, relying on the depth test and blend function
// DrawCamera has set.
void SceneRenderer::DrawSprites(const std::vector<SpriteRenderer*>& sprites, const glm::mat4& view,
                                const glm::mat4& proj, const glm::vec3& eye) {
    if (sprites.empty()) return;
    // The shader is built once, on the first frame that has a sprite. If that fails, the error is
    // logged once and the program id stays 0, so later calls stop at the check below.
    if (!unlitTried_) {
        unlitTried_ = true;
        std::string error;
        if (!unlit_.Build(kSpriteVertex, kSpriteFragment, error))
            Debug::LogError("The sprite shader did not compile: " + error);
    }
    if (!unlit_.id()) return;
    std::vector<std::pair<SpriteRenderer*, float>> order;
    for (SpriteRenderer* s : sprites)
        order.push_back({s, glm::length(s->transform()->position() - eye)});
    // A lower sortingOrder draws first whatever the distance, and within one order the farther
    // sprite does. With order 0 at distance 5, order 0 at distance 9 and order 1 at distance 20,
    // they draw as 9, 5, 20.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        return a.second > b.second;
    });
    unlit_.Use();
    glUniform1i(unlit_.Uniform("uTex"), 0);
    glEnable(GL_BLEND); // sprites are cut out by their alpha
    // Sprites are still hidden by nearer meshes but leave no depth of their own, so the sorted
    // order alone decides how they overlap.
    glDepthMask(GL_FALSE);
    glBindVertexArray(quadVao_);
    for (auto& [s, dist] : order) {
        glm::vec2 size = s->drawSize();
        // The size scale is applied before the sprite's own transform. A flip is a negative scale,
        // which reverses the quad's winding; it still shows because DrawCamera turned face culling
        // off.
        glm::mat4 model = s->transform()->localToWorldMatrix() *
                          glm::scale(glm::mat4(1.0f), glm::vec3(size.x * (s->flipX ? -1 : 1),
                                                                size.y * (s->flipY ? -1 : 1), 1));
        glm::mat4 mvp = proj * view * model;
        glUniformMatrix4fv(unlit_.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        // The whole picture: corner -0.5 reads uv 0 and corner 0.5 reads uv 1.
        glUniform4f(unlit_.Uniform("uUvRect"), 0, 0, 1, 1);
        glUniform4fv(unlit_.Uniform("uColor"), 1, glm::value_ptr(Vec(s->color)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(s->sprite.path));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++draws_;
    }
    glBindVertexArray(0);
    // glClear leaves depth alone while depth writes are off, so they are turned back on before
    // anything else draws or clears.
    glDepthMask(GL_TRUE);
}

} // namespace engine::render::gl
