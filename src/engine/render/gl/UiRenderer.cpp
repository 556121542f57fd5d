#include "engine/render/gl/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render::gl {
namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
flat out int vKind;
void main() {
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vKind = int(aKind + 0.5);
}
)";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vKind;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c = vec4(1.0);
    if (vKind == 0) c = texture(uSprite, vUv);
    else if (vKind == 1) c = vec4(1.0, 1.0, 1.0, texture(uGlyphs, vUv).r);
    fragColor = c * vColor;
}
)";

unsigned char Byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

UiRenderer::UiRenderer(SpriteAtlas& atlas, GlyphCache& glyphs) : atlas_(atlas), glyphs_(glyphs) {}

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Draw(World& world, const Rect& area) {
    area_ = area;
    scale_ = area.width / Canvas::referenceResolution.x;
    batches_ = 0;
    verts_.clear();
    spritePage_ = glyphPage_ = -1;
    clip_.reset();

    glViewport(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
               static_cast<GLsizei>(area.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glm::mat4 proj = glm::ortho(0.0f, Canvas::referenceResolution.x, 0.0f, Canvas::referenceResolution.y);
    glUniformMatrix4fv(program_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(program_.Uniform("uSprite"), 0);
    glUniform1i(program_.Uniform("uGlyphs"), 1);
    glBindVertexArray(vao_);

    for (Canvas* canvas : Canvas::SortedCanvases(world)) Walk(canvas->gameObject(), canvas);
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::Walk(GameObject* object, Canvas* layer) {
    if (!object->activeSelf()) return;
    if (auto* c = object->GetComponent<Canvas>(); c && c != layer && c->isActiveAndEnabled() && c->isRootCanvas())
        return; // a canvas of its own drawing layer is drawn in its own turn
    if (object->rectTransform()) {
        auto* mask = object->GetComponent<Mask>();
        bool drawOwn = !(mask && mask->enabled && !mask->showMaskGraphic);
        if (drawOwn) {
            matrix_ = object->transform()->localToWorldMatrix();
            if (auto* image = object->GetComponent<Image>(); image && image->enabled) {
                SetClip(ClipRectFor(object));
                DrawImage(*image);
            }
            if (auto* text = object->GetComponent<Text>(); text && text->enabled) {
                SetClip(ClipRectFor(object));
                DrawText(*text);
            }
        }
    }
    for (int i = 0; i < object->childCount(); ++i) Walk(object->GetChild(i), layer);
}

void UiRenderer::Need(int spritePage, int glyphPage) {
    bool spriteClash = spritePage >= 0 && spritePage_ >= 0 && spritePage != spritePage_;
    bool glyphClash = glyphPage >= 0 && glyphPage_ >= 0 && glyphPage != glyphPage_;
    if (spriteClash || glyphClash) Flush();
    if (spritePage >= 0) spritePage_ = spritePage;
    if (glyphPage >= 0) glyphPage_ = glyphPage;
}

void UiRenderer::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
}

void UiRenderer::Flush() {
    if (verts_.empty()) return;
    if (clip_) {
        // Clip rectangles are canvas pixels; the scissor wants target pixels.
        float x0 = std::floor(area_.x + clip_->x * scale_), y0 = std::floor(area_.y + clip_->y * scale_);
        float x1 = std::ceil(area_.x + clip_->xMax() * scale_), y1 = std::ceil(area_.y + clip_->yMax() * scale_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
                  static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spritePage_ >= 0 ? atlas_.PageTexture(spritePage_) : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphPage_ >= 0 ? glyphs_.PageTexture(glyphPage_) : 0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    ++batches_;
    verts_.clear();
    spritePage_ = glyphPage_ = -1;
}

void UiRenderer::EmitTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& ua,
                              const glm::vec2& ub, const glm::vec2& uc, const Color& col, float kind) {
    unsigned char rgba[4] = {Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    const glm::vec2* ps[3] = {&a, &b, &c};
    const glm::vec2* us[3] = {&ua, &ub, &uc};
    for (int i = 0; i < 3; ++i) {
        glm::vec2 w = glm::vec2(matrix_ * glm::vec4(*ps[i], 0.0f, 1.0f));
        verts_.push_back({w, *us[i], {rgba[0], rgba[1], rgba[2], rgba[3]}, kind});
    }
}

void UiRenderer::Emit(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c, float kind) {
    EmitTriangle(p[0], p[1], p[2], uv[0], uv[1], uv[2], c, kind);
    EmitTriangle(p[0], p[2], p[3], uv[0], uv[2], uv[3], c, kind);
}

void UiRenderer::DrawImage(Image& image) {
    Color color = image.EffectiveColor();
    if (color.a <= 0.0f) return;
    RectTransform* rt = image.rectTransform();
    Rect r = rt->rect();
    const Sprite& sprite = image.activeSprite();
    float kind = 2;
    Rect uvArea{0, 0, 1, 1};
    if (sprite) {
        const SpriteAtlas::Entry& e = atlas_.Get(sprite.path);
        Need(e.page, -1);
        uvArea = e.uv;
        kind = 0;
        if (image.preserveAspect) r = PreserveAspect(r, e.size);
    }
    auto tris = ImageTriangles(r, color, image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                               image.FillFraction());
    auto mapUv = [&](glm::vec2 f) { return glm::vec2(uvArea.x + f.x * uvArea.width, uvArea.y + f.y * uvArea.height); };
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        EmitTriangle(tris[i].position, tris[i + 1].position, tris[i + 2].position, mapUv(tris[i].uv),
                     mapUv(tris[i + 1].uv), mapUv(tris[i + 2].uv), color, kind);
}

void UiRenderer::DrawText(Text& text) {
    if (!glyphs_.isOpen()) return;
    Color effective = text.EffectiveColor();
    float groupAlpha = CanvasGroup::AlphaOf(text.gameObject());
    Rect r = text.rectTransform()->rect();
    const auto& runs = text.Runs();
    auto* field = InputField::focused();
    bool caret = field && field->textComponent.Get() == &text;
    if (runs.empty() && !caret) return;
    if (effective.a <= 0.0f && !caret) return;
    TextLayout layout = LayoutRuns(runs, text.wrap ? r.width : 0.0f, text.lineSpacing, glyphs_);
    for (const auto& line : layout.lines)
        for (std::size_t gi = line.first; gi < line.last; ++gi) {
            const PlacedGlyph& g = layout.glyphs[gi];
            int raster = std::max(1, static_cast<int>(std::lround(g.run->size * scale_)));
            const GlyphCache::Glyph& bitmap = glyphs_.Get(g.ch, raster, g.run->bold);
            if (bitmap.page < 0) continue;
            Color c{g.run->color.r * text.tint.r, g.run->color.g * text.tint.g, g.run->color.b * text.tint.b,
                    g.run->color.a * text.tint.a * groupAlpha};
            if (c.a <= 0.0f) continue;
            Need(-1, bitmap.page);
            glm::vec2 pen = AlignedPen(layout, line, g, r, text.alignment);
            float w = bitmap.pixels.x / scale_, h = bitmap.pixels.y / scale_, top = bitmap.top / scale_;
            float y1 = pen.y + top, y0 = y1 - h, x0 = pen.x;
            glm::vec2 p[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y1}, {x0, y1}};
            const Rect& u = bitmap.uv;
            glm::vec2 uv[4] = {{u.x, u.y}, {u.xMax(), u.y}, {u.xMax(), u.yMax()}, {u.x, u.yMax()}};
            Emit(p, uv, c, 1);
        }
    if (caret && static_cast<long>(Time::frameCount / 30) % 2 == 0) DrawCaret(text, field->caretByteOffset());
}

void UiRenderer::DrawCaret(Text& text, std::size_t byteOffset) {
    // The caret sits after the laid-out glyph whose text ends at byteOffset.
    Rect r = text.rectTransform()->rect();
    const auto& runs = text.Runs();
    std::string before = text.PlainText().substr(0, byteOffset);
    int size = runs.empty() ? text.fontSize : runs.front().size;
    std::vector<TextRun> head{TextRun{before, text.color, size, text.bold, false}};
    TextLayout all = LayoutRuns(runs, text.wrap ? r.width : 0.0f, text.lineSpacing, glyphs_);
    TextLayout part = LayoutRuns(head, text.wrap ? r.width : 0.0f, text.lineSpacing, glyphs_);
    float lineWidth = all.lines.empty() ? 0.0f : all.lines.back().width;
    float hx = HorizontalFraction(text.alignment), vy = VerticalFractionFromTop(text.alignment);
    float height = std::max(all.size.y, glyphs_.LineHeight(size, text.bold));
    float x = r.x + (r.width - lineWidth) * hx + (part.lines.empty() ? 0.0f : part.lines.back().width);
    float top = r.yMax() - (r.height - height) * vy;
    Color c = text.EffectiveColor();
    c.a = std::max(c.a, 0.8f);
    Need(-1, -1);
    glm::vec2 p[4] = {{x, top - height}, {x + 3, top - height}, {x + 3, top}, {x, top}};
    glm::vec2 uv[4] = {};
    Emit(p, uv, c, 2);
}

} // namespace engine::render::gl
