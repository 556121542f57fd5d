/*
 * Declares a cache that owns its textures, which is why it cannot be copied: two copies would
 * delete the same ids.
 */
#pragma once
#include "engine/render/gl/Gl.h"

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine::render::gl {

// GL textures for 3D materials and world sprites, one per picture path, mipmapped and repeating.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Ask again at each use instead of keeping the id, since a changed picture generation deletes
    // it on the next lookup.
    GLuint Get(const std::string& resourcePath);
    glm::ivec2 Size(const std::string& resourcePath);
    GLuint white() const { return white_; }
    GLuint flatNormal() const { return flatNormal_; }
    void DropAll();

  private:
    struct Entry {
        GLuint id;
        glm::ivec2 size;
    };
    Entry& Load(const std::string& path);
    std::unordered_map<std::string, Entry> entries_;
    GLuint white_ = 0, flatNormal_ = 0;
    // The picture generation the entries were loaded under.
    unsigned long long generation_ = 0;
};

GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool mipmaps, bool repeat);

} // namespace engine::render::gl
