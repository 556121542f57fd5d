/*
 * Packs rectangles into rows stacked by increasing y, filling each row by increasing x. Space
 * comes back only through Clear, which forgets every row at once.
 */
#include "engine/render/AtlasPacker.h"

namespace engine::render {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding) {}

std::optional<glm::ivec2> AtlasPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    int pw = w + 2 * padding_, ph = h + 2 * padding_;
    if (pw > width_ || ph > height_) return std::nullopt;
    // The lowest shelf that is tall enough but not much taller keeps wasted space small.
    Shelf* best = nullptr;
    // With padding 1, a 10 by 10 rectangle needs a 12 by 12 cell, so only shelves 12 to 24 high
    // with room left qualify.
    for (auto& s : shelves_)
        if (s.height >= ph && s.height <= ph * 2 && s.x + pw <= width_ && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // A fresh shelf spans the whole width, so the earlier width check already guarantees a
        // fit.
        if (top_ + ph > height_) return std::nullopt;
        shelves_.push_back({top_, ph, 0});
        top_ += ph;
        best = &shelves_.back();
    }
    glm::ivec2 at{best->x + padding_, best->y + padding_};
    best->x += pw;
    area_ += static_cast<long long>(pw) * ph;
    return at;
}

float AtlasPacker::used() const {
    return static_cast<float>(area_) / (static_cast<float>(width_) * height_);
}

void AtlasPacker::Clear() {
    shelves_.clear();
    top_ = 0;
    area_ = 0;
}

} // namespace engine::render
