#pragma once
#include "engine/core/Transform.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/SpriteAtlas.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
class World;
} // namespace engine

namespace engine::render::gl {

// Draws every canvas of a world, bottom-most first, each in sibling order, batching quads that share their
// sprite page, glyph page and clip rectangle into one draw call.
class UiRenderer {
public:
    UiRenderer(SpriteAtlas& atlas, GlyphCache& glyphs);
    ~UiRenderer();
    bool Init(std::string& error);
    // area: where the canvas lies in the target, in target pixels (origin bottom-left).
    void Draw(World& world, const Rect& area);
    int lastBatchCount() const { return batches_; }

private:
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        unsigned char color[4];
        float kind; // 0 sprite, 1 glyph, 2 flat colour
    };
    void Walk(GameObject* object, Canvas* layer);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    void DrawCaret(Text& text, std::size_t byteOffset);
    void Emit(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c, float kind);
    void EmitTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& ua,
                      const glm::vec2& ub, const glm::vec2& uc, const Color& col, float kind);
    void Need(int spritePage, int glyphPage);
    void SetClip(const std::optional<Rect>& clip);
    void Flush();

    SpriteAtlas& atlas_;
    GlyphCache& glyphs_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> verts_;
    int spritePage_ = -1, glyphPage_ = -1;
    std::optional<Rect> clip_;
    Rect area_;
    float scale_ = 1;
    int batches_ = 0;
    glm::mat4 matrix_{1.0f};
};

} // namespace engine::render::gl
