/*
 * Makes a GL texture for a picture path when first asked, and keeps it until the pictures'
 * generation counter moves, when all are deleted and made again as needed. Get and Size share one
 * lookup that uploads at once on a miss; UploadAhead fills the same map earlier, from a queue and
 * within a time budget, marking those entries until their first use. Both routes compare
 * generations first, so an id may stop being valid at any later call. Construction, destruction
 * and uploads need the GL context current.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/render/Pictures.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace engine::render::gl {

// The caller owns the returned name. The texture is left bound to the active unit, which Upload
// relies on to change its filter afterwards.
GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool mipmaps, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter reads mip levels, so a texture without them would count as
    // incomplete; the filter has to match whether they are made.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    const unsigned char normal[4] = {128, 128, 255, 255};
    white_ = MakeTexture(1, 1, white, false, true);
    flatNormal_ = MakeTexture(1, 1, normal, false, true);
}

TextureCache::~TextureCache() {
    DropAll();
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &flatNormal_);
}

void TextureCache::DropAll() {
    for (auto& [path, e] : entries_)
        glDeleteTextures(1, &e.id);
    entries_.clear();
}

void TextureCache::CheckGeneration() {
    if (generation_ != Pictures::generation()) { // a picture was registered or replaced
        // What was uploaded ahead and not drawn yet is uploaded again, from the pictures as they are now.
        for (const auto& [path, e] : entries_)
            if (e.ahead) ahead_.push_back(path);
        // Comes after the loop because it empties the map the paths are read from; paths still
        // waiting in ahead_ are kept.
        DropAll();
        generation_ = Pictures::generation();
    }
}

TextureCache::Entry& TextureCache::Load(const std::string& path) {
    CheckGeneration();
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        // The first use clears the mark, so UploadAhead no longer deletes the texture if the path
        // is reported dropped.
        if (it->second.ahead) {
            it->second.ahead = false;
            Pictures::MarkUsed(path);
        }
        return it->second;
    }
    return Upload(path, *Pictures::Get(path), false);
}

TextureCache::Entry& TextureCache::Upload(const std::string& path, const Bitmap& img, bool ahead) {
    // Uploaded bottom row first, so v = 0 is the picture's bottom edge as model uvs expect.
    std::vector<unsigned char> flipped(img.rgba.size());
    // With a height of 3, source row 0 lands in row 2 and row 2 in row 0.
    std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::copy_n(&img.rgba[y * row], row, &flipped[(img.height - 1 - y) * row]);
    GLuint id = MakeTexture(img.width, img.height, flipped.data(), !img.placeholder, true);
    if (img.placeholder) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST); // stays sharp
    // Both callers make sure the path has no entry, as assigning over one would lose its texture
    // id undeleted.
    return entries_.insert_or_assign(path, Entry{id, {img.width, img.height}, ahead}).first->second;
}

void TextureCache::UploadAhead(double budgetMillis) {
    CheckGeneration();
    glActiveTexture(GL_TEXTURE0);
    // Drops are handled before new arrivals are queued, so a path in both lists ends up waiting
    // again.
    for (const std::string& path : Pictures::TakeDropped()) {
        std::erase(ahead_, path);
        auto it = entries_.find(path);
        if (it == entries_.end() || !it->second.ahead) continue;
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    for (std::string& path : Pictures::TakePrefetched())
        ahead_.push_back(std::move(path));
    // The time is tested before each upload, not during it: with a budget of 4 ms and uploads of 3
    // ms, the second starts at 3 and ends at 6. A budget of zero uploads nothing.
    const auto start = std::chrono::steady_clock::now();
    while (!ahead_.empty() &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
               budgetMillis) {
        std::string path = std::move(ahead_.front());
        ahead_.pop_front();
        if (entries_.contains(path)) continue;
        if (std::shared_ptr<const Bitmap> img = Pictures::Peek(path)) Upload(path, *img, true);
    }
}

bool TextureCache::WarmUpStep() {
    // A square power of two, a small odd size, and a wide one whose levels reach one pixel high first.
    static constexpr glm::ivec2 kKinds[] = {{4, 4}, {5, 3}, {64, 12}};
    constexpr int kCount = static_cast<int>(std::size(kKinds));
    if (warmed_ >= kCount) return false;
    const glm::ivec2 size = kKinds[warmed_++];
    glActiveTexture(GL_TEXTURE0);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    GLuint id = MakeTexture(size.x, size.y, pixels.data(), true, true);
    glDeleteTextures(1, &id);
    return warmed_ < kCount;
}

GLuint TextureCache::Get(const std::string& path) {
    return Load(path).id;
}
// Asking for the size alone also uploads the picture and counts as its first use.
glm::ivec2 TextureCache::Size(const std::string& path) {
    return Load(path).size;
}

} // namespace engine::render::gl
