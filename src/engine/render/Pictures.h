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
    // Starts decoding these pictures on a worker thread and returns at once, so a screen that will show them
    // finds them ready; a Get of one still being decoded waits for it rather than decoding it again. Without
    // threads it does nothing: each picture is then decoded when first drawn, as it would be anyway. Of the
    // pictures decoded ahead and not asked for since, only the newest kMaxUnused are kept.
    static constexpr std::size_t kMaxUnused = 64;
    static void Prefetch(const std::vector<std::string>& resourcePaths);
    // Whether a Prefetch does anything: only while a window draws (a headless game never decodes a picture).
    static void SetLookAhead(bool on);
    // The pictures a Prefetch has decoded since the last call, for a renderer to upload ahead of their use,
    // and those it decoded that were dropped again unused, for a renderer to drop what it uploaded of them.
    static std::vector<std::string> TakePrefetched();
    static std::vector<std::string> TakeDropped();
    // The decoded picture if it is decoded already (null otherwise), without counting as a use.
    static std::shared_ptr<const Bitmap> Peek(const std::string& resourcePath);
    // Counts as a use of a picture decoded ahead (a renderer drew what it uploaded of it), so it is kept.
    static void MarkUsed(const std::string& resourcePath);
    // Waits for every Prefetch started so far to finish.
    static void WaitForPrefetch();
    static void Register(const std::string& resourcePath, Bitmap image);
    static std::shared_ptr<const Bitmap> Placeholder();
    static bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string* error = nullptr);
    static bool WritePng(const std::filesystem::path& file, const Bitmap& image);
    // Bumped whenever a registered picture changes, so drawing code reloads.
    static std::uint64_t generation();
    static void Clear();
};

} // namespace engine
