#include "engine/render/gl/SceneRenderer.h"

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
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render::gl {
namespace {
// Texture units: the material's seven slots, then one per decal.
enum Unit { kMain, kMetal, kBump, kParallax, kOcclusion, kDetailMask, kDetailAlbedo, kDecal0 };

const char* kLitVertex = R"(#version 330 core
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
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
    vUv = aUv;
    gl_Position = uProj * uView * w;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUv;
uniform sampler2D uMainTex, uMetallicGlossMap, uBumpMap, uParallaxMap, uOcclusionMap, uDetailMask, uDetailAlbedoMap;
uniform int uHasMetal, uNormalMap, uHasParallax, uHasDetail, uUnlit;
uniform vec4 uColor;
uniform float uMetallic, uGlossiness, uParallax;
uniform vec3 uEye, uLightDir, uLightColor, uAmbient;
uniform float uSpecular;
const int kMaxDecals = 8;
uniform int uDecalCount;
uniform mat4 uDecalMatrix[kMaxDecals];
uniform vec3 uDecalAxis[kMaxDecals];
uniform vec4 uDecalColor[kMaxDecals];
uniform sampler2D uDecalTex[kMaxDecals];
out vec4 fragColor;

vec4 DecalSample(int i, vec2 uv) {
    // Samplers in an array may only be indexed by constants in GLSL 3.30.
    if (i == 0) return texture(uDecalTex[0], uv);
    if (i == 1) return texture(uDecalTex[1], uv);
    if (i == 2) return texture(uDecalTex[2], uv);
    if (i == 3) return texture(uDecalTex[3], uv);
    if (i == 4) return texture(uDecalTex[4], uv);
    if (i == 5) return texture(uDecalTex[5], uv);
    if (i == 6) return texture(uDecalTex[6], uv);
    return texture(uDecalTex[7], uv);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
    mat3 tbn = mat3(t, b, n);
    vec3 v = normalize(uEye - vWorld);
    vec2 uv = vUv;
    if (uHasParallax == 1) {
        vec3 vt = transpose(tbn) * v;
        float h = texture(uParallaxMap, uv).g - 0.5;
        uv += h * uParallax * vt.xy / max(vt.z, 0.25);
    }
    vec4 albedo = texture(uMainTex, uv) * uColor;
    if (uHasDetail == 1) {
        float mask = texture(uDetailMask, uv).a;
        albedo.rgb *= mix(vec3(1.0), texture(uDetailAlbedoMap, uv).rgb * 2.0, mask);
    }
    for (int i = 0; i < uDecalCount; ++i) {
        vec4 p = uDecalMatrix[i] * vec4(vWorld, 1.0);
        if (any(greaterThan(abs(p.xyz), vec3(0.5)))) continue;
        if (dot(n, uDecalAxis[i]) < 0.2) continue; // only surfaces that face the projector
        vec4 d = DecalSample(i, p.xy + 0.5) * uDecalColor[i];
        albedo.rgb = mix(albedo.rgb, d.rgb, d.a);
    }
    if (uUnlit == 1) {
        fragColor = albedo;
        return;
    }
    if (uNormalMap == 1) {
        vec3 m = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
        n = normalize(tbn * m);
    }
    float metallic = uMetallic, gloss = uGlossiness;
    if (uHasMetal == 1) {
        vec4 mg = texture(uMetallicGlossMap, uv);
        metallic = mg.r;
        gloss = mg.a;
    }
    float occlusion = texture(uOcclusionMap, uv).g;
    vec3 l = normalize(-uLightDir);
    float ndl = max(dot(n, l), 0.0);
    vec3 diffuse = albedo.rgb * (1.0 - metallic);
    vec3 specColor = mix(vec3(0.04), albedo.rgb, metallic);
    vec3 h = normalize(l + v);
    float power = exp2(gloss * 10.0 + 1.0);
    float spec = pow(max(dot(n, h), 0.0), power) * (power + 2.0) / 8.0 * ndl;
    vec3 color = diffuse * (uAmbient * occlusion + uLightColor * ndl) + specColor * uLightColor * spec * uSpecular
                 + albedo.rgb * metallic * uAmbient * occlusion;
    fragColor = vec4(color, albedo.a);
}
)";

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
    vUv = uUvRect.xy + (aPos + 0.5) * uUvRect.zw;
    gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";
const char* kSpriteFragment = R"(#version 330 core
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

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
} // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [k, g] : meshes_) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        glDeleteVertexArrays(1, &g.vao);
    }
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    if (!unlit_.Build(kSpriteVertex, kSpriteFragment, error)) return false;
    lit_.Use();
    const char* samplers[] = {"uMainTex",      "uMetallicGlossMap", "uBumpMap",        "uParallaxMap",
                              "uOcclusionMap", "uDetailMask",       "uDetailAlbedoMap"};
    for (int i = 0; i < 7; ++i) glUniform1i(lit_.Uniform(samplers[i]), i);
    for (int i = 0; i < Decal::kMaxPerModel; ++i)
        glUniform1i(lit_.Uniform(("uDecalTex[" + std::to_string(i) + "]").c_str()), kDecal0 + i);
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

SceneRenderer::GpuMesh& SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    if (g.mesh == mesh && g.version == mesh->version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.mesh = mesh;
    g.version = mesh->version();
    const std::size_t n = mesh->positions.size();
    // Interleaved position, normal, tangent, uv; missing attributes are filled with neutral values.
    std::vector<float> data(n * 12);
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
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

void SceneRenderer::Draw(World& world, const Rect& area) {
    draws_ = 0;
    auto cameras = world.root()->GetComponentsInChildren<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    light_ = nullptr;
    for (Light* l : world.root()->GetComponentsInChildren<Light>())
        if (l->isActiveAndEnabled()) {
            light_ = l;
            break;
        }
    for (Camera* c : cameras) DrawCamera(*c, world, area);
    // Meshes nobody holds any more are let go.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.use_count() == 1) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawCamera(Camera& camera, World& world, const Rect& area) {
    Rect px = camera.pixelRect();
    float sx = area.width / static_cast<float>(Screen::width), sy = area.height / static_cast<float>(Screen::height);
    auto x = static_cast<GLint>(std::lround(area.x + px.x * sx)), y = static_cast<GLint>(std::lround(area.y + px.y * sy));
    auto w = static_cast<GLsizei>(std::lround(px.width * sx)), h = static_cast<GLsizei>(std::lround(px.height * sy));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glm::mat4 view = camera.worldToCameraMatrix(), proj = camera.projectionMatrix();
    glm::vec3 eye = camera.transform() ? camera.transform()->position() : glm::vec3(0);

    auto renderers = world.root()->GetComponentsInChildren<MeshRenderer>();
    auto decals = world.root()->GetComponentsInChildren<Decal>();
    std::erase_if(decals, [](Decal* d) { return !d->isActiveAndEnabled() || !d->material(); });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // models from the baker are not all closed; both sides are lit correctly
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (MeshRenderer* r : renderers)
        if (r->isActiveAndEnabled() && r->mesh() && !r->mesh()->indices.empty()) DrawMesh(*r, view, proj, eye, decals);

    auto sprites = world.root()->GetComponentsInChildren<SpriteRenderer>();
    std::erase_if(sprites, [](SpriteRenderer* s) { return !s->isActiveAndEnabled() || !s->sprite; });
    DrawSprites(sprites, view, proj, eye);
}

void SceneRenderer::BindMaterial(GlProgram& p, const Material& m) {
    auto bind = [&](int unit, const char* slot, GLuint fallback) {
        glActiveTexture(GL_TEXTURE0 + unit);
        Texture t = m.GetTexture(slot);
        glBindTexture(GL_TEXTURE_2D, t ? textures_.Get(t.path) : fallback);
        return static_cast<bool>(t);
    };
    bind(kMain, "_MainTex", textures_.white());
    int hasMetal = bind(kMetal, "_MetallicGlossMap", textures_.white());
    bool normalMap = m.IsKeywordEnabled("_NORMALMAP") && m.HasTexture("_BumpMap");
    glActiveTexture(GL_TEXTURE0 + kBump);
    glBindTexture(GL_TEXTURE_2D, normalMap ? textures_.Get(m.GetTexture("_BumpMap").path) : textures_.flatNormal());
    int hasParallax = bind(kParallax, "_ParallaxMap", textures_.white());
    bind(kOcclusion, "_OcclusionMap", textures_.white());
    int hasMask = bind(kDetailMask, "_DetailMask", textures_.white());
    int hasDetail = bind(kDetailAlbedo, "_DetailAlbedoMap", textures_.white());
    (void)hasMask; // without a mask the detail covers everything (white mask)
    glUniform1i(p.Uniform("uHasMetal"), hasMetal);
    glUniform1i(p.Uniform("uNormalMap"), normalMap ? 1 : 0);
    glUniform1i(p.Uniform("uHasParallax"), hasParallax);
    glUniform1i(p.Uniform("uHasDetail"), hasDetail);
    glUniform1i(p.Uniform("uUnlit"), m.shader == "Unlit" ? 1 : 0);
    glUniform4fv(p.Uniform("uColor"), 1, glm::value_ptr(Vec(m.color())));
    glUniform1f(p.Uniform("uMetallic"), std::clamp(m.GetFloat("_Metallic", 0.0f), 0.0f, 1.0f));
    glUniform1f(p.Uniform("uGlossiness"), std::clamp(m.GetFloat("_Glossiness", 0.5f), 0.0f, 1.0f));
    glUniform1f(p.Uniform("uParallax"), m.GetFloat("_Parallax", 0.02f));
}

void SceneRenderer::DrawMesh(MeshRenderer& r, const glm::mat4& view, const glm::mat4& proj, const glm::vec3& eye,
                             const std::vector<Decal*>& decals) {
    GpuMesh& g = Upload(r.mesh());
    lit_.Use();
    glm::mat4 model = r.transform()->localToWorldMatrix();
    glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix4fv(lit_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(lit_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(lit_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform3fv(lit_.Uniform("uEye"), 1, glm::value_ptr(eye));
    glm::vec3 lightDir = light_ ? light_->direction() : glm::vec3(0, 0, -1);
    Color lc = light_ ? light_->color : Color::black();
    float li = light_ ? light_->intensity : 0.0f;
    glUniform3f(lit_.Uniform("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(lit_.Uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
    Color amb = RenderSettings::ambientLight;
    glUniform3f(lit_.Uniform("uAmbient"), amb.r, amb.g, amb.b);
    glUniform1f(lit_.Uniform("uSpecular"), RenderSettings::specularStrength);

    // The decals whose boxes reach this model, nearest first, up to what the shader takes.
    std::vector<std::pair<float, Decal*>> near;
    Bounds b = r.worldBounds();
    for (Decal* d : decals)
        if (d->Touches(r)) near.push_back({glm::length(d->transform()->position() - b.center()), d});
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
    int count = std::min<int>(static_cast<int>(near.size()), Decal::kMaxPerModel);
    glUniform1i(lit_.Uniform("uDecalCount"), count);
    for (int i = 0; i < count; ++i) {
        Decal* d = near[i].second;
        const std::string idx = "[" + std::to_string(i) + "]";
        glm::mat4 m = d->worldToDecalMatrix();
        glUniformMatrix4fv(lit_.Uniform(("uDecalMatrix" + idx).c_str()), 1, GL_FALSE, glm::value_ptr(m));
        glm::vec3 axis = glm::normalize(d->transform()->rotation() * glm::vec3(0, 0, 1));
        glUniform3fv(lit_.Uniform(("uDecalAxis" + idx).c_str()), 1, glm::value_ptr(axis));
        Color c = d->material()->color();
        glUniform4f(lit_.Uniform(("uDecalColor" + idx).c_str()), c.r, c.g, c.b, c.a * std::clamp(d->opacity, 0.0f, 1.0f));
        glActiveTexture(GL_TEXTURE0 + kDecal0 + i);
        Texture t = d->material()->mainTexture();
        glBindTexture(GL_TEXTURE_2D, t ? textures_.Get(t.path) : textures_.white());
    }

    glBindVertexArray(g.vao);
    const Mesh& mesh = *r.mesh();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        MaterialPtr mat = r.MaterialFor(s);
        static const Material fallback; // a renderer with no material draws plain white
        BindMaterial(lit_, mat ? *mat : fallback);
        SubMesh sm = mesh.GetSubMesh(s);
        if (sm.indexCount == 0) continue;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(sm.indexStart) * sizeof(std::uint32_t)));
        ++draws_;
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawSprites(const std::vector<SpriteRenderer*>& sprites, const glm::mat4& view,
                                const glm::mat4& proj, const glm::vec3& eye) {
    if (sprites.empty()) return;
    std::vector<std::pair<SpriteRenderer*, float>> order;
    for (SpriteRenderer* s : sprites) order.push_back({s, glm::length(s->transform()->position() - eye)});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        return a.second > b.second;
    });
    unlit_.Use();
    glUniform1i(unlit_.Uniform("uTex"), 0);
    glDepthMask(GL_FALSE);
    glBindVertexArray(quadVao_);
    for (auto& [s, dist] : order) {
        glm::vec2 size = s->drawSize();
        glm::mat4 model = s->transform()->localToWorldMatrix() *
                          glm::scale(glm::mat4(1.0f), glm::vec3(size.x * (s->flipX ? -1 : 1), size.y * (s->flipY ? -1 : 1), 1));
        glm::mat4 mvp = proj * view * model;
        glUniformMatrix4fv(unlit_.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform4f(unlit_.Uniform("uUvRect"), 0, 0, 1, 1);
        glUniform4fv(unlit_.Uniform("uColor"), 1, glm::value_ptr(Vec(s->color)));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(s->sprite.path));
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++draws_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace engine::render::gl
