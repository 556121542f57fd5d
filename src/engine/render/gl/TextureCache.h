#pragma once
#include "engine/render/gl/Gl.h"

#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
struct Bitmap;
}

namespace engine::render::gl {

// GL textures for 3D materials and world sprites, one per picture path, mipmapped and repeating.
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::string& resourcePath);
    glm::ivec2 Size(const std::string& resourcePath);
    GLuint white() const { return white_; }
    GLuint flatNormal() const { return flatNormal_; }
    void DropAll();
    // Between frames: uploads the pictures decoded ahead (Pictures::Prefetch) until about `budgetMillis` is
    // spent, the rest at the next call, and deletes what was uploaded of those dropped unused.
    void UploadAhead(double budgetMillis);
    // What the GL driver builds the first time it makes the mipmaps of a picture of each kind of size (tens
    // of milliseconds each on software GL), built one kind a call, so that no screen's first picture waits
    // for it; false once every kind is done.
    bool WarmUpStep();

  private:
    struct Entry {
        GLuint id;
        glm::ivec2 size;
        bool ahead = false; // uploaded ahead of its first use, not drawn yet
    };
    Entry& Load(const std::string& path);
    Entry& Upload(const std::string& path, const Bitmap& img, bool ahead);
    void CheckGeneration();
    std::unordered_map<std::string, Entry> entries_;
    std::deque<std::string> ahead_; // decoded ahead, waiting for their upload
    int warmed_ = 0;
    GLuint white_ = 0, flatNormal_ = 0;
    unsigned long long generation_ = 0;
};

GLuint MakeTexture(int width, int height, const unsigned char* rgba, bool mipmaps, bool repeat);

} // namespace engine::render::gl
