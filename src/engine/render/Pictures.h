#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded RGBA8 pixels, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool placeholder = false; // stands in for a picture that could not be read
};

// Pictures by resource path, decoded once and shared. Code-made pictures can be registered under a path;
// otherwise "<path>.png" is read from the baked folder. A missing or broken picture logs once and gives a
// magenta-and-black checker, so it is plainly visible on screen and never fails the caller.
class Pictures {
  public:
    static std::shared_ptr<const Bitmap> Get(const std::string& resourcePath);
    static bool Exists(const std::string& resourcePath); // registered or baked, without logging
    // Decodes the pictures of these paths that are not decoded yet, several at a time, so that a screen
    // showing many new pictures waits for the slowest rather than for all of them in turn.
    static void Preload(const std::vector<std::string>& resourcePaths);
    static void Register(const std::string& resourcePath, Bitmap image);
    static std::shared_ptr<const Bitmap> Placeholder();
    static bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string* error = nullptr);
    static bool WritePng(const std::filesystem::path& file, const Bitmap& image);
    // Bumped whenever a registered picture changes, so drawing code reloads.
    static std::uint64_t generation();
    static void Clear();
};

} // namespace engine
