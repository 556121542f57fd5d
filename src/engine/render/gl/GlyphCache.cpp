/*
 * Serves text layout with font metrics and text drawing with glyph pictures, both from fonts
 * opened on demand by size and style. The metric methods touch only the fonts and fall back to
 * estimates when there is none, so they work without the atlas. Get rasterises a glyph on first
 * use and packs it into the shared atlas. Glyph entries last only as long as the atlas epoch,
 * while fonts and advances outlive it.
 */
#include "engine/render/gl/GlyphCache.h"

#include "engine/core/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <vector>

namespace engine::render::gl {
namespace {
constexpr int kMinSize = 1, kMaxSize = 512;
unsigned long long Key(char32_t c, int size, bool bold, bool italic = false) {
    // Bit 0 is bold, bit 1 italic, bits 2 to 19 the size, and the code point sits above them. Bold
    // 'A' at size 40 gives (65 << 20) + 160 + 1.
    return (static_cast<unsigned long long>(c) << 20) |
           (static_cast<unsigned long long>(size & 0x3FFFF) << 2) | (italic ? 2 : 0) | (bold ? 1 : 0);
}
} // namespace

GlyphCache::GlyphCache(SpriteAtlas& atlas) : atlas_(atlas) {}

GlyphCache::~GlyphCache() {
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [k, f] : fonts_)
        TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

bool GlyphCache::Open(const std::string& regular, const std::string& bold) {
    // Every cache starts the font library for itself: it counts its users and stops with the last one.
    if (!ttfStarted_ && TTF_Init() != 0) {
        Debug::LogError(std::string("Text cannot be drawn: the font library did not start (") +
                        TTF_GetError() + ")");
        return false;
    }
    ttfStarted_ = true;
    files_[0] = regular;
    files_[1] = bold;
    // Set before the probes below, because Font returns null while ok_ is false.
    ok_ = true;
    if (!Font(40, false)) {
        Debug::LogError("Text cannot be drawn: the font " + regular +
                        " is missing (install fonts-dejavu-core)");
        ok_ = false;
    } else if (!Font(40, true)) {
        Debug::LogWarning("The bold font " + bold + " is missing; bold text uses the regular font");
        files_[1] = regular;
    }
    return ok_;
}

TTF_Font* GlyphCache::Font(int size, bool bold, bool italic) {
    if (!ok_) return nullptr;
    size = std::clamp(size, kMinSize, kMaxSize);
    auto key = std::make_tuple(size, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files_[bold ? 1 : 0].c_str(), size);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (f && italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    // A failed open is stored as null too, so the file is not tried again for each glyph.
    fonts_[key] = f;
    return f;
}

float GlyphCache::Advance(char32_t c, int size, bool bold) {
    auto key = Key(c, size, bold);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    // The estimate used when there is no font or the glyph has no metrics: 22 for size 40.
    float adv = size * 0.55f;
    if (TTF_Font* f = Font(size, bold)) {
        int minx, maxx, miny, maxy, advance;
        // A tab is measured as a space; the key was made earlier, so the result is still stored
        // under the tab.
        if (c == U'\t') c = U' ';
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
            adv = static_cast<float>(advance);
    }
    advances_[key] = adv;
    return adv;
}

float GlyphCache::Kerning(char32_t a, char32_t b, int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    return f ? static_cast<float>(
                   TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(a), static_cast<Uint32>(b)))
             : 0.0f;
}

float GlyphCache::Ascent(int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    return f ? static_cast<float>(TTF_FontAscent(f)) : size * 0.8f;
}

float GlyphCache::LineHeight(int size, bool bold) {
    TTF_Font* f = Font(size, bold);
    return f ? static_cast<float>(TTF_FontHeight(f)) : size * 1.2f;
}

// The returned reference is valid only until a call that finds a new atlas epoch and clears the
// map, so don't hold it across frames.
const GlyphCache::Glyph& GlyphCache::Get(char32_t c, int rasterSize, bool bold, bool italic) {
    rasterSize = std::clamp(rasterSize, kMinSize, kMaxSize);
    if (atlasEpoch_ != atlas_.epoch()) { // the atlas was packed afresh: so are the glyphs
        glyphs_.clear();
        atlasEpoch_ = atlas_.epoch();
    }
    auto key = Key(c, rasterSize, bold, italic);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    TTF_Font* f = Font(rasterSize, bold, italic);
    // Whitespace has nothing to rasterise, so it keeps a default Glyph and takes no atlas room.
    if (f && c != U' ' && c != U'\t' && c != U'\n') {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), white);
        if (s) {
            // Converting to a known 32-bit layout is what lets the loop below read alpha as the
            // top eight bits.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (argb && argb->w > 0 && argb->h > 0) {
                // White with the glyph's coverage as alpha, flipped so v runs up like the canvas.
                std::vector<unsigned char> rgba(static_cast<std::size_t>(argb->w) * argb->h * 4, 255);
                SDL_LockSurface(argb);
                for (int y = 0; y < argb->h; ++y) {
                    // Rows are stepped by pitch, not width, since a surface may pad them. The
                    // target row is mirrored: in a glyph 10 pixels high, row 0 goes to row 9.
                    auto* row =
                        reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(argb->pixels) +
                                                        static_cast<std::size_t>(y) * argb->pitch);
                    for (int x = 0; x < argb->w; ++x)
                        rgba[(static_cast<std::size_t>(argb->h - 1 - y) * argb->w + x) * 4 + 3] =
                            static_cast<unsigned char>(row[x] >> 24);
                }
                SDL_UnlockSurface(argb);
                SpriteAtlas::Entry e = atlas_.Pack(argb->w, argb->h, rgba.data());
                g.page = e.page;
                g.uv = e.uv;
                g.pixels = e.size;
                // SDL_ttf draws a glyph's surface with the font's ascent above the baseline.
                g.top = static_cast<float>(TTF_FontAscent(f));
            }
            if (argb) SDL_FreeSurface(argb);
        }
    }
    // Blank and failed glyphs are stored as well, so they are not rendered again within this
    // epoch.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace engine::render::gl
