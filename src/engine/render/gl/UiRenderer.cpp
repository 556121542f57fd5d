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
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render::gl {
namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas; // sprites, glyphs and a white patch for flat colour all live in it
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

UiRenderer::UiRenderer(SpriteAtlas& atlas, GlyphCache& glyphs) : atlas_(atlas), glyphs_(glyphs) {}

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_); // part of the vertex array's state
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::BeginFrame() {
    ++frame_;
    coverage_ = 0;
    atlas_.Refresh(); // before anything is packed this frame, so every entry handed out stays valid
    // Glyphs are rendered at the window's scale, so resizing the window keeps adding sizes; past a few pages
    // everything is packed afresh from what is on screen now.
    if (atlas_.pageCount() > kMaxAtlasPages) atlas_.Clear();
}

void UiRenderer::EndFrame() {
    std::erase_if(texts_,
                  [this](const auto& e) { return e.second.frame != frame_; }); // labels gone or hidden
}

void UiRenderer::Draw(World& world, const Rect& area, const std::function<bool(const Canvas&)>& which) {
    area_ = area;
    scale_ = area.width / Canvas::referenceResolution.x;
    batches_ = 0;
    verts_.clear();
    indices_.clear();
    page_ = -1;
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
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glBindVertexArray(vao_);

    for (Canvas* canvas : Canvas::SortedCanvases(world)) {
        if (which && !which(*canvas)) continue;
        GameObject* root = canvas->gameObject();
        Walk(root, canvas, ClipRectFor(root), root->parent() ? CanvasGroup::AlphaOf(root->parent()) : 1.0f);
    }
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::Walk(GameObject* object, Canvas* layer, const std::optional<Rect>& clip, float parentAlpha) {
    if (!object->activeSelf()) return;
    if (auto* c = object->GetComponent<Canvas>();
        c && c != layer && c->isActiveAndEnabled() && c->isRootCanvas())
        return; // a canvas of its own drawing layer is drawn in its own turn
    // The object's canvas-group alpha, as CanvasGroup::AlphaOf works it out from the top down.
    float alpha = parentAlpha;
    auto groups = object->GetComponents<CanvasGroup>();
    if (!groups.empty()) {
        if (groups.front()->ignoreParentGroups) alpha = 1.0f;
        for (auto* g : groups)
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
    std::optional<Rect> childClip = clip;
    if (RectTransform* rt = object->rectTransform()) {
        auto* mask = object->GetComponent<Mask>();
        auto* rectMask = object->GetComponent<RectMask2D>();
        bool drawOwn = !(mask && mask->enabled && !mask->showMaskGraphic);
        if (drawOwn) {
            auto* image = object->GetComponent<Image>();
            auto* text = object->GetComponent<Text>();
            if ((image && image->enabled) || (text && text->enabled)) {
                matrix_ = object->transform()->localToWorldMatrix();
                SetClip(clip);
                if (image && image->enabled) DrawImage(*image, alpha);
                if (text && text->enabled) DrawText(*text, alpha);
            }
        }
        if ((mask && mask->enabled) || (rectMask && rectMask->enabled)) {
            Rect r = rt->WorldRect();
            if (childClip) {
                float x0 = std::max(childClip->x, r.x), y0 = std::max(childClip->y, r.y);
                float x1 = std::min(childClip->xMax(), r.xMax()), y1 = std::min(childClip->yMax(), r.yMax());
                r = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            childClip = r;
        }
    }
    for (int i = 0; i < object->childCount(); ++i)
        Walk(object->GetChild(i), layer, childClip, alpha);
}

void UiRenderer::Need(int page) {
    if (page_ >= 0 && page != page_) Flush();
    page_ = page;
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
        float x1 = std::ceil(area_.x + clip_->xMax() * scale_),
              y1 = std::ceil(area_.y + clip_->yMax() * scale_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                  static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
                  static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page_ >= 0 ? atlas_.PageTexture(page_) : 0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    ++batches_;
    verts_.clear();
    indices_.clear();
    page_ = -1;
}

std::uint32_t UiRenderer::PushVertex(const glm::vec2& p, const glm::vec2& uv,
                                     const unsigned char (&rgba)[4]) {
    glm::vec2 w = glm::vec2(matrix_ * glm::vec4(p, 0.0f, 1.0f));
    verts_.push_back({w, uv, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    return static_cast<std::uint32_t>(verts_.size() - 1);
}

void UiRenderer::EmitTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& ua,
                              const glm::vec2& ub, const glm::vec2& uc, const Color& col) {
    unsigned char rgba[4] = {Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
    indices_.push_back(PushVertex(a, ua, rgba));
    indices_.push_back(PushVertex(b, ub, rgba));
    indices_.push_back(PushVertex(c, uc, rgba));
}

void UiRenderer::Emit(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c) {
    unsigned char rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    std::uint32_t i0 = PushVertex(p[0], uv[0], rgba), i1 = PushVertex(p[1], uv[1], rgba),
                  i2 = PushVertex(p[2], uv[2], rgba), i3 = PushVertex(p[3], uv[3], rgba);
    const glm::vec2 q0 = verts_[i0].pos, q1 = verts_[i1].pos, q2 = verts_[i2].pos, q3 = verts_[i3].pos;
    coverage_ +=
        0.5 * std::abs(static_cast<double>((q0.x * q1.y - q1.x * q0.y) + (q1.x * q2.y - q2.x * q1.y) +
                                           (q2.x * q3.y - q3.x * q2.y) + (q3.x * q0.y - q0.x * q3.y)));
    indices_.insert(indices_.end(), {i0, i1, i2, i0, i2, i3});
}

void UiRenderer::DrawImage(Image& image, float groupAlpha) {
    Color color{image.color.r * image.tint.r, image.color.g * image.tint.g, image.color.b * image.tint.b,
                image.color.a * image.tint.a * groupAlpha};
    if (color.a <= 0.0f) return;
    RectTransform* rt = image.rectTransform();
    Rect r = rt->rect();
    const Sprite& sprite = image.activeSprite();
    const SpriteAtlas::Entry& e = sprite ? atlas_.Get(sprite.path) : atlas_.White();
    Need(e.page);
    Rect uvArea = e.uv;
    if (sprite && image.preserveAspect) r = PreserveAspect(r, e.size);
    auto mapUv = [&](glm::vec2 f) {
        return glm::vec2(uvArea.x + f.x * uvArea.width, uvArea.y + f.y * uvArea.height);
    };
    if (image.type != Image::Type::Filled) {
        glm::vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        glm::vec2 uv[4] = {mapUv({0, 0}), mapUv({1, 0}), mapUv({1, 1}), mapUv({0, 1})};
        Emit(p, uv, color);
        return;
    }
    auto tris = ImageTriangles(r, color, image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                               image.FillFraction());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        EmitTriangle(tris[i].position, tris[i + 1].position, tris[i + 2].position, mapUv(tris[i].uv),
                     mapUv(tris[i + 1].uv), mapUv(tris[i + 2].uv), color);
}

const std::vector<UiRenderer::GlyphQuad>& UiRenderer::TextQuads(Text& text, const Rect& r) {
    TextEntry& e = texts_[&text];
    e.frame = frame_;
    const auto& runs = text.Runs();
    if (e.scale == scale_ && e.rect == r && e.lineSpacing == text.lineSpacing &&
        e.alignment == text.alignment && e.wrap == text.wrapsAsDrawn() && e.epoch == atlas_.epoch() &&
        e.runs == runs)
        return e.quads;
    e.epoch = atlas_.epoch();
    e.runs = runs;
    e.rect = r;
    e.scale = scale_;
    e.lineSpacing = text.lineSpacing;
    e.alignment = text.alignment;
    e.wrap = text.wrapsAsDrawn();
    e.quads.clear();
    TextLayout layout = LayoutRuns(e.runs, text.wrapsAsDrawn() ? r.width : 0.0f, text.lineSpacing, glyphs_);
    for (const auto& line : layout.lines)
        for (std::size_t gi = line.first; gi < line.last; ++gi) {
            const PlacedGlyph& g = layout.glyphs[gi];
            int raster = std::max(1, static_cast<int>(std::lround(g.run->size * scale_)));
            const GlyphCache::Glyph& bitmap = glyphs_.Get(g.ch, raster, g.run->bold, g.run->italic);
            if (bitmap.page < 0) continue;
            glm::vec2 pen = AlignedPen(layout, line, g, r, text.alignment);
            float w = bitmap.pixels.x / scale_, h = bitmap.pixels.y / scale_;
            float y1 = pen.y + bitmap.top / scale_, y0 = y1 - h, x0 = pen.x;
            const Rect& u = bitmap.uv;
            e.quads.push_back({{{x0, y0}, {x0 + w, y0}, {x0 + w, y1}, {x0, y1}},
                               {{u.x, u.y}, {u.xMax(), u.y}, {u.xMax(), u.yMax()}, {u.x, u.yMax()}},
                               g.run->color,
                               bitmap.page});
        }
    return e.quads;
}

void UiRenderer::DrawText(Text& text, float groupAlpha) {
    if (!glyphs_.isOpen()) return;
    Rect r = text.rectTransform()->rect();
    auto* field = InputField::focused();
    bool caret = field && field->textComponent.Get() == &text;
    if (text.color.a * text.tint.a * groupAlpha <= 0.0f && !caret) return;
    for (const GlyphQuad& q : TextQuads(text, r)) {
        Color c{q.color.r * text.tint.r, q.color.g * text.tint.g, q.color.b * text.tint.b,
                q.color.a * text.tint.a * groupAlpha};
        if (c.a <= 0.0f) continue;
        Need(q.page);
        Emit(q.p, q.uv, c);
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
    TextLayout all = LayoutRuns(runs, text.wrapsAsDrawn() ? r.width : 0.0f, text.lineSpacing, glyphs_);
    TextLayout part = LayoutRuns(head, text.wrapsAsDrawn() ? r.width : 0.0f, text.lineSpacing, glyphs_);
    float lineWidth = all.lines.empty() ? 0.0f : all.lines.back().width;
    float hx = HorizontalFraction(text.alignment), vy = VerticalFractionFromTop(text.alignment);
    float height = std::max(all.size.y, glyphs_.LineHeight(size, text.bold));
    float x = r.x + (r.width - lineWidth) * hx + (part.lines.empty() ? 0.0f : part.lines.back().width);
    float top = r.yMax() - (r.height - height) * vy;
    Color c = text.EffectiveColor();
    c.a = std::max(c.a, 0.8f);
    const SpriteAtlas::Entry& white = atlas_.White();
    Need(white.page);
    glm::vec2 p[4] = {{x, top - height}, {x + 3, top - height}, {x + 3, top}, {x, top}};
    glm::vec2 w{white.uv.x, white.uv.y};
    glm::vec2 uv[4] = {w, w, w, w};
    Emit(p, uv, c);
}

} // namespace engine::render::gl
