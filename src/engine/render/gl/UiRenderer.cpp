/*
 * Turns the object trees of the canvases into a few GL draw calls. A walk down each tree works out
 * placement, opacity and clipping and records primitives in paint order; Submit then drops or cuts
 * what later ones cover and joins neighbours with the same page, clip and blending into batches.
 * The primitive list and the occlusion list run in parallel, index for index, so both must grow
 * together. BeginFrame comes before the frame's draws and EndFrame after them; Draw may run
 * several times between, adding to the same coverage totals.
 */
#include "engine/render/gl/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Pictures.h"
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

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render::gl {
namespace {
const char* kVertex = R"(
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
// One program and one texture serve every kind of primitive, so flat quads, sprites and text can
// share a draw call.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas; // sprites, glyphs and a white patch for flat colour all live in it
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// Rounds to the nearest step: 0.5 gives 128, and 0.999 gives 255, so such an alpha already counts
// as opaque in Emit.
unsigned char Byte(float v) {
    return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Smaller opaque quads keep blending on: a change of blending splits the batch, and they save little.
constexpr float kOpaqueBatchArea = 64.0f * 64.0f;

// Reads p[0] before the loop, so count must be at least 1.
Box Bounds(const glm::vec2* p, std::uint32_t count) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (std::uint32_t i = 1; i < count; ++i)
        b = {std::min(b.x0, p[i].x), std::min(b.y0, p[i].y), std::max(b.x1, p[i].x), std::max(b.y1, p[i].y)};
    return b;
}

Box ToBox(const Rect& r) {
    return {r.x, r.y, r.xMax(), r.yMax()};
}

// Where a quad of corners q (an axis-aligned rectangle) has texture coordinate uv at x, along one axis.
float Along(float x, float q0, float q2, float uv0, float uv2) {
    // The ends are returned exactly, so pieces cut from a quad keep its own edge coordinates, and
    // a quad of no width divides nothing by zero. Between them it interpolates: x = 150 on an edge
    // from 100 to 200 with uv 0.2 to 0.6 gives 0.4.
    if (x == q0) return uv0;
    if (x == q2) return uv2;
    return uv0 + (x - q0) / (q2 - q0) * (uv2 - uv0);
}
} // namespace

UiRenderer::UiRenderer(SpriteAtlas& atlas, GlyphCache& glyphs) : atlas_(atlas), glyphs_(glyphs) {}

UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string& error) {
    // Fails before any GL object is made, so the names stay zero and the destructor has none to
    // delete.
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
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Unbound so that a later bind of another index buffer does not replace the one this vertex
    // array holds.
    glBindVertexArray(0);
    return true;
}

// Call before the frame's first Draw. Clearing the atlas changes its epoch, which makes TextQuads
// lay out again each label whose cached quads point at the old pages.
void UiRenderer::BeginFrame() {
    ++frame_;
    coverage_ = 0;
    drawnCoverage_ = 0;
    atlas_.Refresh(); // before anything is packed this frame, so every entry handed out stays valid
    // Glyphs are rendered at the window's scale, so resizing the window keeps adding sizes; past a few pages
    // everything is packed afresh from what is on screen now.
    if (atlas_.pageCount() > kMaxAtlasPages) atlas_.Clear();
}

// Call after the frame's last Draw. Entries are keyed by the label's address, so one that was not
// asked for this frame is dropped here rather than left behind for a label that may be gone.
// Labels scrolled out of view were still asked for and stay.
void UiRenderer::EndFrame() {
    std::erase_if(texts_,
                  [this](const auto& e) { return e.second.frame != frame_; }); // labels gone or hidden
}

void UiRenderer::Draw(World& world, const Rect& area, const std::function<bool(const Canvas&)>& which) {
    area_ = area;
    // Target pixels per canvas pixel, taken from the width and used on both axes, so area should
    // have the canvas's proportions. An area 960 wide for a canvas 1920 wide gives 0.5.
    scale_ = area.width / Canvas::size().x;
    batches_ = 0;
    // The walk may run twice; going back to this value keeps the first attempt from being counted
    // as well, while keeping what earlier draws of the frame added.
    const double coverageBefore = coverage_;
    auto walk = [&] {
        primVerts_.clear();
        prims_.clear();
        occlusion_.clear();
        clips_.clear();
        page_ = -1;
        joinable_ = true;
        clip_.reset();
        coverage_ = coverageBefore;
        for (Canvas* canvas : Canvas::SortedCanvases(world)) {
            if (which && !which(*canvas)) continue;
            GameObject* root = canvas->gameObject();
            // A canvas can hang below other objects which this walk does not visit, so the clip
            // and opacity they impose are looked up here and passed in as the starting values.
            Walk(root, canvas, ClipRectFor(root),
                 root->parent() ? CanvasGroup::AlphaOf(root->parent()) : 1.0f, nullptr);
        }
    };
    // The first pass notes the pictures the atlas lacks and leaves out their images. When there
    // are none its primitives are used as they are, so an ordinary frame walks the trees once.
    missing_.clear();
    findMissing_ = true;
    walk();
    findMissing_ = false;
    if (!missing_.empty()) {
        // Pictures shown for the first time are decoded together, then the walk is made with all of them.
        Pictures::Preload(missing_);
        walk();
    }
    Submit();
}

// Carries placement, clip and opacity down as arguments, so no object has to climb its ancestors
// again. A null parent marks the canvas's root, whose matrix and rectangle come from its own
// transform instead.
void UiRenderer::Walk(GameObject* object, Canvas* layer, const std::optional<Rect>& clip, float parentAlpha,
                      const Placement* parent) {
    // The object's own flag is enough, since nothing below an inactive object is reached.
    if (!object->activeSelf()) return;
    if (auto* c = object->GetComponent<Canvas>();
        c && c != layer && c->isActiveAndEnabled() && c->isRootCanvas())
        return; // a canvas of its own drawing layer is drawn in its own turn
    // The object's canvas-group alpha, as CanvasGroup::AlphaOf works it out from the top down.
    float alpha = parentAlpha;
    // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
    // Several groups on one object multiply, but the first alone decides whether the parents
    // count.
    auto groups = object->GetComponents<CanvasGroup>();
    if (!groups.empty()) {
        if (groups.front()->ignoreParentGroups) alpha = 1.0f;
        for (auto* g : groups)
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
    Placement here;
    RectTransform* rt = object->rectTransform();
    Rect r;
    if (!parent) {
        here.world = object->transform()->localToWorldMatrix();
        if (rt) r = rt->rect();
    } else if (rt) {
        here.world = parent->world * rt->LocalMatrixIn(parent->size, parent->pivot);
        r = rt->RectIn(parent->size);
    } else {
        here.world = parent->world * object->transform()->LocalMatrix();
    }
    // A mask limits what lies below it, not itself: the object's own image and text use the clip
    // passed in, its children this one.
    std::optional<Rect> childClip = clip;
    if (rt) {
        here.size = {r.width, r.height};
        here.pivot = rt->pivot;
        auto* mask = object->GetComponent<Mask>();
        auto* rectMask = object->GetComponent<RectMask2D>();
        bool drawOwn = !(mask && mask->enabled && !mask->showMaskGraphic);
        if (drawOwn) {
            auto* image = object->GetComponent<Image>();
            auto* text = object->GetComponent<Text>();
            if ((image && image->enabled) || (text && text->enabled)) {
                // The emitting methods read the matrix and clip from members, so both must be set
                // before either draw call.
                matrix_ = here.world;
                SetClip(clip);
                if (image && image->enabled) DrawImage(*image, r, alpha);
                if (text && text->enabled) DrawText(*text, r, alpha);
            }
        }
        if ((mask && mask->enabled) || (rectMask && rectMask->enabled)) {
            // Clips are upright rectangles, so a rotated mask clips to the box around it.
            Rect world = RectTransform::BoundsUnder(r, here.world);
            if (childClip) {
                // Nested masks intersect. An outer clip from 0 to 100 and a mask from 80 to 150
                // leave 80 to 100; a mask from 120 to 150 would give a width of -20, which is held
                // at 0.
                float x0 = std::max(childClip->x, world.x), y0 = std::max(childClip->y, world.y);
                float x1 = std::min(childClip->xMax(), world.xMax());
                float y1 = std::min(childClip->yMax(), world.yMax());
                world = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            childClip = world;
            // Nothing under a mask whose scissor lets no pixel through can be seen.
            if (ScissorBox(childClip).empty()) {
                // Children skipped here might have ended the current run of glyphs or triangles,
                // so the next one must not join it; without children nothing was skipped.
                joinable_ = joinable_ && object->childCount() == 0;
                return;
            }
        }
    }
    // Children come after their parent's own graphic and in order, so later ones paint over
    // earlier ones.
    for (int i = 0; i < object->childCount(); ++i)
        Walk(object->GetChild(i), layer, childClip, alpha, &here);
}

// Takes a box in the object's own space, so matrix_ must already be that object's. For a rotated
// object the test uses the surrounding box, which may keep something unseen but does not drop
// something visible.
bool UiRenderer::OutsideScissor(const Box& local) const {
    Rect world =
        RectTransform::BoundsUnder({local.x0, local.y0, local.x1 - local.x0, local.y1 - local.y0}, matrix_);
    // A pixel of margin, so that rounding in the corners of what is drawn never leaves out a visible one.
    Box grown{world.x - 1, world.y - 1, world.xMax() + 1, world.yMax() + 1};
    return grown.Intersect(ScissorBox()).empty();
}

void UiRenderer::SetClip(const std::optional<Rect>& clip) {
    // The clip in force is the last one in clips_, which is how primitives get its index. Going
    // from clip A to B and back to A stores three, so the two stretches under A have different
    // indices and do not share a batch.
    if (clip == clip_) return;
    clip_ = clip;
    if (clip) clips_.push_back(*clip);
}

Box UiRenderer::ScissorBox(const std::optional<Rect>& clip) const {
    Box canvas{0, 0, Canvas::size().x, Canvas::size().y};
    if (!clip || scale_ <= 0) return canvas;
    // The scissor takes in every target pixel the clip touches (see DrawBatch), which is a little more.
    auto snapped = [&](float v, float origin, bool up) {
        // Snaps outward to whole target pixels and converts back to canvas units. With origin 0
        // and scale 0.5, a clip from 3 to 7 is 1.5 to 3.5 in the target, widens to 1 to 4, and
        // comes back as 2 to 8.
        float px = origin + v * scale_;
        return ((up ? std::ceil(px) : std::floor(px)) - origin) / scale_;
    };
    return canvas.Intersect({snapped(clip->x, area_.x, false), snapped(clip->y, area_.y, false),
                             snapped(clip->xMax(), area_.x, true), snapped(clip->yMax(), area_.y, true)});
}

// bounds is where the primitive may paint, cover the part it surely paints opaque, and divisible
// says it may be cut into rectangles. It adds one entry to each of the parallel lists; callers
// that extend the last primitive must update both themselves.
void UiRenderer::AddPrim(const glm::vec2* p, const glm::vec2* uv, std::uint32_t count, const Color& c,
                         Box bounds, Box cover, bool divisible) {
    Prim prim;
    prim.first = static_cast<std::uint32_t>(primVerts_.size());
    prim.count = count;
    prim.page = page_;
    prim.clip = clip_ ? static_cast<int>(clips_.size()) - 1 : -1;
    // Judged before clipping, so a large opaque quad partly under a mask still draws without
    // blending. The opaque part must fill the whole quad: 64 by 64 passes, 64 by 63 does not.
    prim.opaque = divisible && !cover.empty() && cover == bounds && bounds.area() >= kOpaqueBatchArea;
    unsigned char rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (std::uint32_t i = 0; i < count; ++i)
        primVerts_.push_back({p[i], uv[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    Box canvas{0, 0, Canvas::size().x, Canvas::size().y};
    // Cover shrinks to the exact clip while bounds may reach to the wider scissor. In doubt at a
    // clip's edge, a primitive thus hides less and counts as visible over more, so no pixel is
    // lost.
    if (clip_) cover = cover.Intersect(ToBox(*clip_));
    prims_.push_back(prim);
    // The new primitive is now the last, so what follows may extend it.
    joinable_ = true;
    occlusion_.push_back({bounds.Intersect(ScissorBox()), cover.Intersect(canvas), divisible});
}

void UiRenderer::Submit() {
    Occlude(occlusion_, occluded_);
    verts_.clear();
    indices_.clear();
    struct Batch {
        Prim state;
        std::size_t first = 0, count = 0;
    };
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < prims_.size(); ++i) {
        const OcclusionResult::Fate fate = occluded_.fate[i];
        if (fate == OcclusionResult::Fate::Hidden) continue;
        const Prim& p = prims_[i];
        // Only neighbours are joined, because drawing out of order would change what lies on top.
        // A change of page, clip or blending needs new GL state and so a new batch.
        if (batches.empty() || batches.back().state.page != p.page || batches.back().state.clip != p.clip ||
            batches.back().state.opaque != p.opaque)
            batches.push_back({p, indices_.size(), 0});
        const Vertex* v = &primVerts_[p.first];
        auto base = static_cast<std::uint32_t>(verts_.size());
        if (fate == OcclusionResult::Fate::Whole) {
            verts_.insert(verts_.end(), v, v + p.count);
            // Triangle lists have a multiple of 3 vertices, so 4 can only be a quad. A count of 12
            // could be four triangles or three glyphs, hence the flag; three glyphs give 18
            // indices.
            if (p.count == 4 || p.glyphs)
                for (std::uint32_t q = base; q < base + p.count; q += 4)
                    indices_.insert(indices_.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
            else
                for (std::uint32_t k = 0; k < p.count; ++k)
                    indices_.push_back(base + k);
            // A run of glyphs adds up its glyphs' own areas, as its bounds also take in the gaps
            // between them.
            drawnCoverage_ += p.glyphs ? p.glyphArea : occlusion_[i].bounds.area();
        } else {
            // The visible pieces of a rectangle, each with the texture coordinates the whole had there.
            const OcclusionResult::Range range = occluded_.ranges[i];
            for (std::uint32_t k = 0; k < range.count; ++k) {
                const Box& b = occluded_.pieces[range.first + k];
                // Takes the colour from the first vertex and interpolates uv between opposite
                // corners 0 and 2. That holds because only upright quads with straight texture
                // axes are marked divisible.
                auto corner = [&](float x, float y) {
                    Vertex out = v[0];
                    out.pos = {x, y};
                    out.uv = {Along(x, v[0].pos.x, v[2].pos.x, v[0].uv.x, v[2].uv.x),
                              Along(y, v[0].pos.y, v[2].pos.y, v[0].uv.y, v[2].uv.y)};
                    return out;
                };
                base = static_cast<std::uint32_t>(verts_.size());
                verts_.insert(verts_.end(), {corner(b.x0, b.y0), corner(b.x1, b.y0), corner(b.x1, b.y1),
                                             corner(b.x0, b.y1)});
                indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                drawnCoverage_ += b.area();
            }
        }
        batches.back().count = indices_.size() - batches.back().first;
    }
    // Returns before any GL state is touched.
    if (indices_.empty()) return;

    glViewport(static_cast<GLint>(area_.x), static_cast<GLint>(area_.y), static_cast<GLsizei>(area_.width),
               static_cast<GLsizei>(area_.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha is added with a factor of one so the target gathers true coverage: 0.5 over an empty
    // target stays 0.5, where the colour factors would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glm::mat4 proj = glm::ortho(0.0f, Canvas::size().x, 0.0f, Canvas::size().y);
    glUniformMatrix4fv(program_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Must be bound before the index upload below, which goes to the index buffer of the current
    // vertex array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches)
        if (b.count) DrawBatch(b.state, b.first, b.count);
    // The last batch may leave blending off or the scissor on, and a scissor left on would also
    // limit later clears.
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiRenderer::DrawBatch(const Prim& state, std::size_t firstIndex, std::size_t indexCount) {
    if (state.clip >= 0) {
        // Clip rectangles are canvas pixels; the scissor wants target pixels.
        const Rect& clip = *clips_[static_cast<std::size_t>(state.clip)];
        // Rounds outward exactly as ScissorBox does; the two must agree, or occlusion would drop
        // pixels that the scissor lets through.
        float x0 = std::floor(area_.x + clip.x * scale_), y0 = std::floor(area_.y + clip.y * scale_);
        float x1 = std::ceil(area_.x + clip.xMax() * scale_), y1 = std::ceil(area_.y + clip.yMax() * scale_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
                  static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
                  static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Blending an opaque quad gives the same pixels at a much higher price in software GL.
    if (state.opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, state.page >= 0 ? atlas_.PageTexture(state.page) : 0);
    // With an index buffer bound, the last argument is an offset in bytes, not in indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    ++batches_;
}

// Takes corners in the object's space. A joined primitive covers nothing and is hidden or drawn as
// a whole, so a fill made of many triangles costs one entry in the occlusion list.
void UiRenderer::EmitTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& ua,
                              const glm::vec2& ub, const glm::vec2& uc, const Color& col) {
    glm::vec2 p[3] = {glm::vec2(matrix_ * glm::vec4(a, 0.0f, 1.0f)),
                      glm::vec2(matrix_ * glm::vec4(b, 0.0f, 1.0f)),
                      glm::vec2(matrix_ * glm::vec4(c, 0.0f, 1.0f))};
    glm::vec2 uv[3] = {ua, ub, uc};
    // Triangles of one fill continue the primitive before them when they can.
    if (joinable_ && !prims_.empty() && prims_.back().count != 4 && !prims_.back().glyphs &&
        prims_.back().page == page_ &&
        prims_.back().clip == (clip_ ? static_cast<int>(clips_.size()) - 1 : -1) &&
        prims_.back().first + prims_.back().count == primVerts_.size()) {
        unsigned char rgba[4] = {Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)};
        for (int i = 0; i < 3; ++i)
            primVerts_.push_back({p[i], uv[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
        prims_.back().count += 3;
        Box more = Bounds(p, 3).Intersect(ScissorBox());
        Box& bounds = occlusion_.back().bounds;
        // A triangle wholly outside the scissor keeps its vertices, but its empty box must not
        // stretch the bounds.
        if (more.empty()) return;
        bounds = bounds.empty() ? more
                                : Box{std::min(bounds.x0, more.x0), std::min(bounds.y0, more.y0),
                                      std::max(bounds.x1, more.x1), std::max(bounds.y1, more.y1)};
        return;
    }
    AddPrim(p, uv, 3, col, Bounds(p, 3), {}, false);
}

// Moves a quad to canvas space and adds its area to the coverage by the cross products of its
// edges: a 10 by 20 quad sums to 400 and adds 200. The absolute value lets mirrored quads count
// too. Clipping is not considered.
void UiRenderer::Place(const glm::vec2 (&p)[4], glm::vec2 (&q)[4]) {
    for (int i = 0; i < 4; ++i)
        q[i] = glm::vec2(matrix_ * glm::vec4(p[i], 0.0f, 1.0f));
    coverage_ += 0.5 * std::abs(static_cast<double>(
                           (q[0].x * q[1].y - q[1].x * q[0].y) + (q[1].x * q[2].y - q[2].x * q[1].y) +
                           (q[2].x * q[3].y - q[3].x * q[2].y) + (q[3].x * q[0].y - q[0].x * q[3].y)));
}

void UiRenderer::EmitGlyph(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c) {
    glm::vec2 q[4];
    Place(p, q);
    const Box bounds = Bounds(q, 4).Intersect(ScissorBox());
    const int clip = clip_ ? static_cast<int>(clips_.size()) - 1 : -1;
    // A glyph covers no pixel fully (its edges are soft), so a run of them only ever hides as a whole.
    if (joinable_ && !prims_.empty() && prims_.back().glyphs && prims_.back().page == page_ &&
        prims_.back().clip == clip && prims_.back().first + prims_.back().count == primVerts_.size()) {
        // Colour is stored per vertex, so glyphs of different colours, even of different labels,
        // can share a run.
        unsigned char rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (int i = 0; i < 4; ++i)
            primVerts_.push_back({q[i], uv[i], {rgba[0], rgba[1], rgba[2], rgba[3]}});
        prims_.back().count += 4;
        prims_.back().glyphArea += bounds.area();
        if (bounds.empty()) return;
        Box& all = occlusion_.back().bounds;
        all = all.empty() ? bounds
                          : Box{std::min(all.x0, bounds.x0), std::min(all.y0, bounds.y0),
                                std::max(all.x1, bounds.x1), std::max(all.y1, bounds.y1)};
        return;
    }
    AddPrim(q, uv, 4, c, Bounds(q, 4), {}, false);
    // Set after AddPrim, which knows nothing of glyphs; without it the next glyph could not join
    // and this one would pass for a plain quad.
    prims_.back().glyphs = true;
    prims_.back().glyphArea = bounds.area();
}

void UiRenderer::Emit(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], const Color& c, const Box* core) {
    glm::vec2 q[4];
    Place(p, q);
    // Only a rectangle that stays one on screen, with its texture laid straight on it, can be cut or cover.
    bool aligned = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x &&
                   uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x;
    Box bounds = Bounds(q, 4), cover;
    // The alpha is tested after rounding to a byte, as that is what gets drawn. Without a core, as
    // for the caret, the quad hides nothing.
    if (core && aligned && Byte(c.a) == 255 && !core->empty()) {
        // A full core reuses bounds itself, because AddPrim compares the two for exact equality
        // and interpolated corners might differ by rounding.
        if (*core == Box{0, 0, 1, 1}) {
            cover = bounds;
        } else {
            auto at = [&](float fx, float fy) {
                return glm::vec2(q[0].x + fx * (q[2].x - q[0].x), q[0].y + fy * (q[2].y - q[0].y));
            };
            // A core from 0.1 to 0.9 on a quad from 100 to 200 covers 110 to 190. Bounds puts the
            // corners in order when the quad is mirrored.
            cover =
                Bounds(std::array<glm::vec2, 2>{at(core->x0, core->y0), at(core->x1, core->y1)}.data(), 2);
        }
    }
    AddPrim(q, uv, 4, c, bounds, cover, aligned);
}

void UiRenderer::DrawImage(Image& image, const Rect& rect, float groupAlpha) {
    Color color{image.color.r * image.tint.r, image.color.g * image.tint.g, image.color.b * image.tint.b,
                image.color.a * image.tint.a * groupAlpha};
    // Leaves before the sprite is looked at, so an invisible image does not cause its picture to
    // be loaded.
    if (color.a <= 0.0f) return;
    Rect r = rect;
    const Sprite& sprite = image.activeSprite();
    if (findMissing_ && sprite && !atlas_.Has(sprite.path)) {
        missing_.push_back(sprite.path);
        return;
    }
    // Every shape of an image lies inside its rectangle; a filled one may make none, so is always made.
    if (image.type != Image::Type::Filled && OutsideScissor({r.x, r.y, r.xMax(), r.yMax()})) {
        // Still packed, so that the atlas, and every picture drawn from it, is the same whatever is in view,
        // and the picture is not looked for again next frame.
        if (sprite) atlas_.Get(sprite.path);
        // Had the image been drawn, it would have ended the run before it. Breaking the run here
        // keeps primitives divided the same way whether or not the image is in view.
        joinable_ = false;
        return;
    }
    const SpriteAtlas::Entry& e = sprite ? atlas_.Get(sprite.path) : atlas_.White();
    Need(e.page);
    Rect uvArea = e.uv;
    if (sprite && image.preserveAspect) r = PreserveAspect(r, e.size);
    // Maps fractions of the sprite to its place on the page: with an area starting at 0.25 and 0.5
    // wide, the fraction 0.5 becomes 0.5.
    auto mapUv = [&](glm::vec2 f) {
        return glm::vec2(uvArea.x + f.x * uvArea.width, uvArea.y + f.y * uvArea.height);
    };
    if (image.type != Image::Type::Filled) {
        glm::vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        glm::vec2 uv[4] = {mapUv({0, 0}), mapUv({1, 0}), mapUv({1, 1}), mapUv({0, 1})};
        Emit(p, uv, color, &e.core);
        return;
    }
    auto tris = ImageTriangles(r, color, image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                               image.FillFraction());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        EmitTriangle(tris[i].position, tris[i + 1].position, tris[i + 2].position, mapUv(tris[i].uv),
                     mapUv(tris[i + 1].uv), mapUv(tris[i + 2].uv), color);
}

// Returns the label's quads in its own space, laid out again only when something that shapes them
// has changed. Position, tint and group alpha are applied later, so moving or fading a label keeps
// the cached layout.
const std::vector<UiRenderer::GlyphQuad>& UiRenderer::TextQuads(Text& text, const Rect& r) {
    TextEntry& e = texts_[&text];
    // Stamped before the early return, or EndFrame would discard an entry that is still in use.
    e.frame = frame_;
    const auto& runs = text.Runs(r);
    const bool wrap = text.wrapsAsDrawn(r);
    if (e.scale == scale_ && e.rect == r && e.lineSpacing == text.lineSpacing &&
        e.alignment == text.alignment && e.wrap == wrap && e.epoch == atlas_.epoch() && e.runs == runs)
        return e.quads;
    e.epoch = atlas_.epoch();
    e.runs = runs;
    e.rect = r;
    e.scale = scale_;
    e.lineSpacing = text.lineSpacing;
    e.alignment = text.alignment;
    e.wrap = wrap;
    e.quads.clear();
    TextLayout layout = LayoutRuns(e.runs, wrap ? r.width : 0.0f, text.lineSpacing, glyphs_);
    for (const auto& line : layout.lines)
        for (std::size_t gi = line.first; gi < line.last; ++gi) {
            const PlacedGlyph& g = layout.glyphs[gi];
            // Glyphs are rendered at their size in the target and then scaled back to canvas
            // units, which keeps them sharp. Size 20 at scale 1.5 is rendered at 30, and a bitmap
            // 18 pixels wide takes 12 canvas pixels. At least 1, so a tiny scale does not ask for
            // size 0.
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
    // Starts from a real quad so that bounds left from an earlier layout are not merged in. With
    // no quads the old bounds remain, so callers must check for that first.
    if (!e.quads.empty()) e.bounds = Bounds(&e.quads.front().p[0], 4);
    for (const GlyphQuad& q : e.quads) {
        Box b = Bounds(q.p, 4);
        e.bounds = {std::min(e.bounds.x0, b.x0), std::min(e.bounds.y0, b.y0), std::max(e.bounds.x1, b.x1),
                    std::max(e.bounds.y1, b.y1)};
    }
    return e.quads;
}

void UiRenderer::DrawText(Text& text, const Rect& r, float groupAlpha) {
    if (!glyphs_.isOpen()) return;
    auto* field = InputField::focused();
    // A focused field still needs its caret when its text is empty, transparent or out of view, so
    // the early returns below make an exception for it.
    bool caret = field && field->textComponent.Get() == &text;
    if (text.color.a * text.tint.a * groupAlpha <= 0.0f && !caret) return;
    const std::vector<GlyphQuad>& quads = TextQuads(text, r);
    if (!caret && (quads.empty() || OutsideScissor(texts_[&text].bounds))) {
        // The run is broken only if some glyph would have been emitted; a fully transparent label
        // leaves it as it was.
        if (std::any_of(quads.begin(), quads.end(),
                        [&](const GlyphQuad& q) { return q.color.a * text.tint.a * groupAlpha > 0.0f; }))
            joinable_ = false;
        return;
    }
    for (const GlyphQuad& q : quads) {
        Color c{q.color.r * text.tint.r, q.color.g * text.tint.g, q.color.b * text.tint.b,
                q.color.a * text.tint.a * groupAlpha};
        if (c.a <= 0.0f) continue;
        Need(q.page);
        EmitGlyph(q.p, q.uv, c);
    }
    // Blinks by frame count: shown for frames 0 to 29, hidden for 30 to 59, and so on.
    if (caret && static_cast<long>(Time::frameCount / 30) % 2 == 0) DrawCaret(text, field->caretByteOffset());
}

void UiRenderer::DrawCaret(Text& text, std::size_t byteOffset) {
    // The caret sits after the laid-out glyph whose text ends at byteOffset.
    Rect r = text.rectTransform()->rect();
    const auto& runs = text.Runs();
    // byteOffset must not exceed the text's length, as substr throws beyond it.
    std::string before = text.PlainText().substr(0, byteOffset);
    int size = runs.empty() ? text.fontSize : runs.front().size;
    std::vector<TextRun> head{TextRun{before, text.color, size, text.bold, false}};
    // Two layouts are needed: the whole text fixes where the line starts, the part before the
    // caret how far along it is. In a centred field 200 wide starting at 0, a line of 100 starts
    // at 50, and 30 before the caret puts it at 80.
    TextLayout all = LayoutRuns(runs, text.wrapsAsDrawn() ? r.width : 0.0f, text.lineSpacing, glyphs_);
    TextLayout part = LayoutRuns(head, text.wrapsAsDrawn() ? r.width : 0.0f, text.lineSpacing, glyphs_);
    float lineWidth = all.lines.empty() ? 0.0f : all.lines.back().width;
    float hx = HorizontalFraction(text.alignment), vy = VerticalFractionFromTop(text.alignment);
    // An empty text has no height of its own, so the font's line height keeps the caret visible.
    float height = std::max(all.size.y, glyphs_.LineHeight(size, text.bold));
    float x = r.x + (r.width - lineWidth) * hx + (part.lines.empty() ? 0.0f : part.lines.back().width);
    float top = r.yMax() - (r.height - height) * vy;
    Color c = text.EffectiveColor();
    // Keeps the caret visible when the text itself is faint or transparent.
    c.a = std::max(c.a, 0.8f);
    const SpriteAtlas::Entry& white = atlas_.White();
    Need(white.page);
    glm::vec2 p[4] = {{x, top - height}, {x + 3, top - height}, {x + 3, top}, {x, top}};
    // All four corners sample one point of the white area, so the caret is a flat colour.
    glm::vec2 w{white.uv.x, white.uv.y};
    glm::vec2 uv[4] = {w, w, w, w};
    Emit(p, uv, c);
}

} // namespace engine::render::gl
