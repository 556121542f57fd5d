/*
 * Loads pictures into GL textures of their own on first request and keeps them by path. Get and
 * Size both go through Load, which first empties the cache if the picture generation has changed,
 * then returns the stored entry or uploads a new one with MakeTexture. The white and flat-normal
 * textures sit outside the map, so they survive DropAll and go only with the cache itself.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/render/Pictures.h"

#include <algorithm>
#include <vector>

namespace engine::render::gl {

// The caller owns the returned texture and has to delete it. It is left bound to GL_TEXTURE_2D,
// which Load uses to change a filter afterwards.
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
    // The mipmap filter is set only when the levels are generated below; without them the texture
    // would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    // Decoded as value / 255 * 2 - 1 this is about (0, 0, 1), a normal pointing straight out of
    // the surface.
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

// The entry, and the texture id in it, hold only until a later call finds a new generation and
// drops everything.
TextureCache::Entry& TextureCache::Load(const std::string& path) {
    if (generation_ != Pictures::generation()) { // a picture was registered or replaced
        DropAll();
        generation_ = Pictures::generation();
    }
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    auto img = Pictures::Get(path);
    // Uploaded bottom row first, so v = 0 is the picture's bottom edge as model uvs expect.
    std::vector<unsigned char> flipped(img->rgba.size());
    std::size_t row = static_cast<std::size_t>(img->width) * 4;
    for (int y = 0; y < img->height; ++y)
        std::copy_n(&img->rgba[y * row], row, &flipped[(img->height - 1 - y) * row]);
    GLuint id = MakeTexture(img->width, img->height, flipped.data(), !img->placeholder, true);
    if (img->placeholder) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST); // stays sharp
    return entries_.emplace(path, Entry{id, {img->width, img->height}}).first->second;
}

GLuint TextureCache::Get(const std::string& path) {
    return Load(path).id;
}
glm::ivec2 TextureCache::Size(const std::string& path) {
    return Load(path).size;
}

} // namespace engine::render::gl
