#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::render {

// Places rectangles on a fixed-size page in rows ("shelves"): fast, and good enough for UI sprites and
// glyphs, which come in few heights. Each placed rectangle keeps `padding` free pixels around it.
class AtlasPacker {
  public:
    AtlasPacker(int width, int height, int padding = 1);
    // The top-left corner of the rectangle's own pixels, or nothing when the page is full.
    std::optional<glm::ivec2> Place(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    float used() const; // share of the page's area taken, 0..1
    void Clear();

  private:
    struct Shelf {
        int y, height, x;
    };
    int width_, height_, padding_;
    std::vector<Shelf> shelves_;
    int top_ = 0;
    long long area_ = 0;
};

} // namespace engine::render
