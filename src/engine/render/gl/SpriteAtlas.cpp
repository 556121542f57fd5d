#include "engine/render/gl/SpriteAtlas.h"

#include "engine/render/Pictures.h"

#include <algorithm>
#include <vector>

namespace engine::render::gl {

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
    pages_.clear();
    entries_.clear();
}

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

const SpriteAtlas::Entry& SpriteAtlas::Get(const std::string& path) {
    if (generation_ != Pictures::generation()) { // a picture was registered or replaced: pack afresh
        Clear();
        generation_ = Pictures::generation();
    }
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    auto img = Pictures::Get(path);
    const int w = img->width, h = img->height;
    // The picture flipped to v-up, with its edge pixels repeated into a one-pixel border so that linear
    // filtering never reads a neighbour's pixels.
    const int bw = w + 2, bh = h + 2;
    std::vector<unsigned char> buf(static_cast<std::size_t>(bw) * bh * 4);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            int sx = std::clamp(x - 1, 0, w - 1), sy = std::clamp(y - 1, 0, h - 1);
            const unsigned char* src = &img->rgba[(static_cast<std::size_t>(h - 1 - sy) * w + sx) * 4];
            std::copy_n(src, 4, &buf[(static_cast<std::size_t>(y) * bw + x) * 4]);
        }
    int page = -1;
    glm::ivec2 at{1, 1};
    if (w <= kPageSize / 2 && h <= kPageSize / 2) {
        for (int i = 0; i < static_cast<int>(pages_.size()) && page < 0; ++i)
            if (pages_[i].packer)
                if (auto spot = pages_[i].packer->Place(w, h)) {
                    page = i;
                    at = *spot;
                }
        if (page < 0) {
            page = NewPage(kPageSize, kPageSize, true);
            at = *pages_[page].packer->Place(w, h);
        }
    } else {
        page = NewPage(bw, bh, false);
    }
    Page& p = pages_[page];
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x - 1, at.y - 1, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    Entry e;
    e.page = page;
    e.uv = {static_cast<float>(at.x) / p.width, static_cast<float>(at.y) / p.height, static_cast<float>(w) / p.width,
            static_cast<float>(h) / p.height};
    e.size = {static_cast<float>(w), static_cast<float>(h)};
    return entries_.emplace(path, e).first->second;
}

} // namespace engine::render::gl
