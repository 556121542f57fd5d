#include "engine/render/FontMeasurer.h"

#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace engine::render {

// Only metrics are read: nothing is packed into the atlas, so no GL context is needed.
struct FontMeasurer::Impl {
    gl::SpriteAtlas atlas;
    gl::GlyphCache glyphs{atlas};
};

FontMeasurer::FontMeasurer() : impl_(std::make_unique<Impl>()) {
    if (!impl_->glyphs.Open(kRegularFontFile, kBoldFontFile)) return;
    gl::GlyphCache* glyphs = &impl_->glyphs;
    Text::SetMeasurer([glyphs](const std::vector<TextRun>& runs, float maxWidth, float spacing) {
        return LayoutRuns(runs, maxWidth, spacing, *glyphs).size;
    });
}

FontMeasurer::~FontMeasurer() {
    if (impl_->glyphs.isOpen()) Text::SetMeasurer(nullptr);
}

bool FontMeasurer::isOpen() const {
    return impl_->glyphs.isOpen();
}

} // namespace engine::render
