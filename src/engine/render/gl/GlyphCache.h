#pragma once
#include "engine/core/Transform.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::render::gl {

// DejaVu Sans (regular and bold) through SDL_ttf: metrics for layout at canvas sizes, and glyph bitmaps
// rendered at the window's pixel size into the sprite atlas (white, with the glyph as alpha), so labels and
// images share batches.
class GlyphCache : public FontMetrics {
  public:
    struct Glyph {
        int page = -1; // -1: nothing to draw (a space, or a glyph the font lacks)
        Rect uv;
        glm::vec2 pixels{0}; // bitmap size in window pixels
        float top = 0;       // bitmap top above the baseline, in window pixels
    };

    explicit GlyphCache(SpriteAtlas& atlas);
    ~GlyphCache() override;
    // False, with a log line, when the fonts cannot be opened; text is then not drawn.
    bool Open(const std::string& regularFile, const std::string& boldFile);
    bool isOpen() const { return ok_; }

    float Advance(char32_t c, int size, bool bold) override;
    float Kerning(char32_t a, char32_t b, int size, bool bold) override;
    float Ascent(int size, bool bold) override;
    float LineHeight(int size, bool bold) override;

    // The bitmap of a glyph drawn at rasterSize pixels; italics are slanted by SDL_ttf and keep the upright
    // glyph's advance, so layout needs no italic metrics.
    const Glyph& Get(char32_t c, int rasterSize, bool bold, bool italic = false);

  private:
    TTF_Font* Font(int size, bool bold, bool italic = false);
    SpriteAtlas& atlas_;
    unsigned long long atlasEpoch_ = 0;
    bool ok_ = false;
    bool ttfStarted_ = false;
    std::string files_[2];
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<unsigned long long, float> advances_;
    std::unordered_map<unsigned long long, Glyph> glyphs_;
};

} // namespace engine::render::gl
