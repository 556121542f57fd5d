#pragma once
#include "engine/core/Transform.h"
#include "engine/render/UiOcclusion.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/SpriteAtlas.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
class World;
} // namespace engine

namespace engine::render::gl {

// Draws every canvas of a world, bottom-most first, each in sibling order. A Draw call first gathers its
// primitives, leaves out what later opaque ones hide, then draws the rest in batches of the same atlas page,
// clip rectangle and blending (large opaque quads are drawn without it).
class UiRenderer {
  public:
    static constexpr int kMaxAtlasPages = 8;
    UiRenderer(SpriteAtlas& atlas, GlyphCache& glyphs);
    ~UiRenderer();
    bool Init(std::string& error);
    // area: where the canvas lies in the target, in target pixels (origin bottom-left). Only the canvases
    // that `which` accepts are drawn (all when it is empty).
    void Draw(World& world, const Rect& area, const std::function<bool(const Canvas&)>& which = {});
    // Around a frame's Draw calls: the atlas is refreshed before, labels not drawn are forgotten after.
    void BeginFrame();
    void EndFrame();
    int lastBatchCount() const { return batches_; }
    // The canvas area the quads of this frame's Draw calls cover, overlaps counted each time.
    double frameCoverage() const { return coverage_; }
    // The same once clipped and with what opaque primitives hide left out: the area actually rasterised.
    double frameDrawnCoverage() const { return drawnCoverage_; }

  private:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        unsigned char color[4];
    };
    // Where the walk's parent lies: its local-to-world matrix, and its rectangle's size and pivot (zero
    // for an object that is not a UI one).
    struct Placement {
        glm::mat4 world{1.0f};
        glm::vec2 size{0.0f}, pivot{0.0f};
    };
    // Clipping, canvas-group alpha and each object's placement are carried down the walk rather than
    // looked up per object from the root; parent is null for the canvas the walk starts at.
    void Walk(GameObject* object, Canvas* layer, const std::optional<Rect>& clip, float parentAlpha,
              const Placement* parent);
    // r: the object's rectangle, in the space of matrix_.
    void DrawImage(Image& image, const Rect& r, float groupAlpha);
    void DrawText(Text& text, const Rect& r, float groupAlpha);
    // Whether a box of the object's own space, under matrix_, lies wholly where the current clip lets no
    // pixel through: what it would draw is left out before it is made.
    bool OutsideScissor(const Box& local) const;
    void DrawCaret(Text& text, std::size_t byteOffset);
    // core: the part of the quad it paints opaque, as fractions of it from its first corner, or null.
    void Emit(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c, const Box* core = nullptr);
    // A quad's corners under matrix_, its area counted into the frame's coverage.
    void Place(const glm::vec2 (&p)[4], glm::vec2 (&q)[4]);
    // A glyph's quad (an axis-aligned rectangle of the label's space): it joins the run of the glyphs drawn
    // just before it where nothing comes between them.
    void EmitGlyph(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c);
    void EmitTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& ua,
                      const glm::vec2& ub, const glm::vec2& uc, const Color& col);
    struct GlyphQuad {
        glm::vec2 p[4];
        glm::vec2 uv[4];
        Color color;
        int page;
    };
    // A label's glyph quads in its own rectangle's space, kept while its text, style and size stay the same.
    struct TextEntry {
        std::vector<TextRun> runs;
        Rect rect;
        float scale = 0, lineSpacing = 0;
        TextAnchor alignment{};
        bool wrap = false;
        std::vector<GlyphQuad> quads;
        Box bounds; // of every quad
        long frame = 0;
        unsigned long long epoch = 0; // of the atlas its glyphs were packed in
    };
    const std::vector<GlyphQuad>& TextQuads(Text& text, const Rect& r);
    // A quad (four vertices) or a list of triangles, with what its batch needs.
    struct Prim {
        std::uint32_t first = 0, count = 0; // into primVerts_
        int page = -1;
        int clip = -1;       // into clips_, or none
        bool opaque = false; // drawn without blending: every pixel it paints is opaque
        // A run of glyph quads, four vertices each, drawn in turn as one primitive.
        bool glyphs = false;
        float glyphArea = 0; // the run's quads' areas summed, clipped to the scissor
    };
    void Need(int page) { page_ = page; }
    void SetClip(const std::optional<Rect>& clip);
    // Where the scissor of the current clip, or of another, lets pixels through, in canvas pixels.
    Box ScissorBox() const { return ScissorBox(clip_); }
    Box ScissorBox(const std::optional<Rect>& clip) const;
    void AddPrim(const glm::vec2* p, const glm::vec2* uv, std::uint32_t count, const Color& c, Box bounds,
                 Box cover, bool divisible);
    // Leaves out what is hidden, then uploads and draws what is left.
    void Submit();
    void DrawBatch(const Prim& state, std::size_t firstIndex, std::size_t indexCount);

    SpriteAtlas& atlas_;
    GlyphCache& glyphs_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> primVerts_; // every primitive of the current Draw, in canvas pixels
    std::vector<Prim> prims_;
    std::vector<OcclusionInput> occlusion_;
    OcclusionResult occluded_;
    std::vector<std::optional<Rect>> clips_;
    std::vector<Vertex> verts_;
    std::vector<std::uint32_t> indices_; // quads share their corner vertices
    int page_ = -1;
    // False once something that would have come between the last primitive and the next was left out:
    // the triangles of a fill then start a primitive of their own, as they would with it drawn.
    bool joinable_ = true;
    std::optional<Rect> clip_;
    double drawnCoverage_ = 0;
    // While looking for pictures not in the atlas yet, those found are listed rather than drawn.
    bool findMissing_ = false;
    std::vector<std::string> missing_;
    Rect area_;
    float scale_ = 1;
    int batches_ = 0;
    double coverage_ = 0;
    glm::mat4 matrix_{1.0f};
    std::unordered_map<const Text*, TextEntry> texts_;
    long frame_ = 0;
};

} // namespace engine::render::gl
