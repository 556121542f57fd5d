/*
 * Packs UI pictures, glyph bitmaps and a white patch into shared GL textures and hands out entries
 * that say which page and which area of it each one occupies. Get and White look in one map first
 * and on a miss reserve a spot through Pack, which opens pages with NewPage when none has room.
 * Clear drops pages and entries together, because entries hold indices into the page list, and
 * raises the epoch. Refresh triggers that when the picture generation has moved on. The methods
 * touching textures need the GL context current.
 */
#include "engine/render/gl/SpriteAtlas.h"

#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render::gl {

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() {
    Clear();
}

// References returned by Get and White dangle after this, and page numbers kept elsewhere no
// longer mean anything. Holders compare epoch() to find out.
void SpriteAtlas::Clear() {
    for (auto& p : pages_)
        glDeleteTextures(1, &p.texture);
    pages_.clear();
    entries_.clear();
    ++epoch_;
}

// Returns the new page's index and leaves its texture bound. The storage starts with undefined
// contents, so only areas that have been uploaded may be sampled.
int SpriteAtlas::NewPage(int width, int height, bool shared) {
    Page p;
    p.width = width;
    p.height = height;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (shared) p.packer = std::make_unique<AtlasPacker>(width, height, 1);
    pages_.push_back(std::move(p));
    return static_cast<int>(pages_.size()) - 1;
}

void SpriteAtlas::Refresh() {
    if (generation_ == Pictures::generation()) return;
    Clear();
    generation_ = Pictures::generation();
}

// The reference stays good while other sprites are added, since an unordered_map does not move its
// elements when it grows; it ends with Clear.
const SpriteAtlas::Entry& SpriteAtlas::Get(const std::string& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    auto img = Pictures::Get(path);
    const int w = img->width, h = img->height;
    // The picture flipped to v-up, with its edge pixels repeated into a one-pixel border so that linear
    // filtering never reads a neighbour's pixels.
    const int bw = w + 2, bh = h + 2;
    std::vector<unsigned char> buf(static_cast<std::size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y) {
        // Clamping repeats the outer rows, and needs a picture of at least one row. With h = 4 the
        // six buffer rows take picture rows 3, 3, 2, 1, 0, 0.
        const int sy = std::clamp(y - 1, 0, h - 1);
        const unsigned char* src = &img->rgba[static_cast<std::size_t>(h - 1 - sy) * w * 4];
        unsigned char* dst = &buf[static_cast<std::size_t>(y) * bw * 4];
        std::copy_n(src, 4, dst);
        std::copy_n(src, static_cast<std::size_t>(w) * 4, dst + 4);
        std::copy_n(src + static_cast<std::size_t>(w - 1) * 4, 4, dst + static_cast<std::size_t>(w + 1) * 4);
    }
    // Passing null only reserves the spot; the upload follows below because it is two pixels
    // larger each way than the area the entry describes.
    Entry e = Pack(w, h, nullptr);
    // Upload with the border, so filtering at the sprite's edge repeats its own edge pixels.
    Page& p = pages_[e.page];
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int x = static_cast<int>(std::lround(e.uv.x * p.width)),
        y = static_cast<int>(std::lround(e.uv.y * p.height));
    // Starting one pixel before the spot relies on a free pixel around it. A sprite with its own
    // page has that, being placed at 1,1 on a page two pixels larger.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    e.core = OpaqueCore(img->rgba.data(), w, h);
    return entries_.emplace(path, e).first->second;
}

SpriteAtlas::Entry SpriteAtlas::Pack(int w, int h, const unsigned char* rgba) {
    int page = -1;
    glm::ivec2 at{1, 1};
    // A sprite of 1024 by 1024 still shares a 2048 page; one 1025 wide gets a page of its own,
    // 1027 wide.
    if (w <= kPageSize / 2 && h <= kPageSize / 2) {
        for (int i = 0; i < static_cast<int>(pages_.size()) && page < 0; ++i)
            if (pages_[i].packer)
                if (auto spot = pages_[i].packer->Place(w, h)) {
                    page = i;
                    at = *spot;
                }
        if (page < 0) {
            page = NewPage(kPageSize, kPageSize, true);
            // Dereferenced unchecked, which counts on an empty page having room for anything up to
            // half its side.
            at = *pages_[page].packer->Place(w, h);
        }
    } else {
        page = NewPage(w + 2, h + 2, false);
    }
    Page& p = pages_[page];
    if (rgba) {
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    Entry e;
    e.page = page;
    e.uv = {static_cast<float>(at.x) / p.width, static_cast<float>(at.y) / p.height,
            static_cast<float>(w) / p.width, static_cast<float>(h) / p.height};
    e.size = {static_cast<float>(w), static_cast<float>(h)};
    return e;
}

const SpriteAtlas::Entry& SpriteAtlas::White() {
    const std::string key = "\x01white";
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
    std::vector<unsigned char> white(4 * 4 * 4, 255);
    Entry e = Pack(4, 4, white.data());
    // Sample the middle, well away from any neighbour.
    e.uv = {e.uv.x + e.uv.width * 0.5f, e.uv.y + e.uv.height * 0.5f, 0, 0};
    // The patch is opaque throughout, so a flat quad drawn with it can cover its whole area.
    e.core = {0, 0, 1, 1};
    return entries_.emplace(key, e).first->second;
}

} // namespace engine::render::gl
