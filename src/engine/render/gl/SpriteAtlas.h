#pragma once
#include "engine/core/Transform.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/UiOcclusion.h"
#include "engine/render/gl/Gl.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render::gl {

// UI sprites packed into a few large textures, so a screen of tiles draws in few batches.
class SpriteAtlas {
  public:
    static constexpr int kPageSize = 2048;
    struct Entry {
        int page = 0;
        Rect uv;              // the sprite's area on its page, v up
        glm::vec2 size{0.0f}; // in pixels
        Box core;             // where drawing it paints only opaque pixels, as fractions of its size
    };

    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Packs afresh when pictures were registered or replaced since; call before a frame's first Get.
    void Refresh();
    const Entry& Get(const std::string& resourcePath);
    bool Has(const std::string& resourcePath) const { return entries_.count(resourcePath) != 0; }
    // Packs pixels that no picture path names (glyphs); rows bottom to top. The entry lasts until Clear.
    Entry Pack(int width, int height, const unsigned char* rgba);
    // A small white area, for flat-coloured quads drawn in the same batch as sprites and text.
    const Entry& White();
    // Bumped by Clear, so holders of packed entries know to pack them again.
    unsigned long long epoch() const { return epoch_; }
    GLuint PageTexture(int page) const { return pages_[page].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void Clear();

  private:
    struct Page {
        GLuint texture = 0;
        int width = 0, height = 0;
        std::unique_ptr<AtlasPacker> packer; // null for a page that holds one large sprite
    };
    int NewPage(int width, int height, bool shared);
    std::vector<Page> pages_;
    std::unordered_map<std::string, Entry> entries_;
    unsigned long long generation_ = 0;
    unsigned long long epoch_ = 1;
};

} // namespace engine::render::gl
