#pragma once
// Comparing a drawn frame with a reference picture, for the screenshot tests.
#include "engine/render/Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace engine::render {

inline std::filesystem::path ReferenceDir() {
    return std::filesystem::path(IV_SOURCE_DIR) / "tests" / "data" / "screenshots";
}

// A channel may be off by this much before a pixel counts as different.
constexpr int kScreenshotTolerance = 24;
// Software GL on another processor may round a few edge pixels differently; a real change moves many.
inline int AllowedDifferingPixels(const Bitmap& frame) {
    return frame.width * frame.height / 500;
}

struct Comparison {
    int differing = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    std::vector<std::string> samples;
    Bitmap diff;
};

// Pixels whose channels differ by more than `tolerance` count as different.
inline Comparison Compare(const Bitmap& actual, const Bitmap& expected, int tolerance) {
    Comparison c;
    c.diff.width = actual.width;
    c.diff.height = actual.height;
    c.diff.rgba.assign(actual.rgba.size(), 0);
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * actual.width + x) * 4;
            int worst = 0;
            for (int ch = 0; ch < 3; ++ch)
                worst = std::max(worst, std::abs(actual.rgba[i + ch] - expected.rgba[i + ch]));
            c.diff.rgba[i] = c.diff.rgba[i + 1] = c.diff.rgba[i + 2] =
                static_cast<unsigned char>(actual.rgba[i + 1] / 4);
            c.diff.rgba[i + 3] = 255;
            if (worst <= tolerance) continue;
            c.diff.rgba[i] = 255;
            ++c.differing;
            c.minX = std::min(c.minX, x);
            c.minY = std::min(c.minY, y);
            c.maxX = std::max(c.maxX, x);
            c.maxY = std::max(c.maxY, y);
            if (c.samples.size() < 8) {
                std::ostringstream s;
                s << "(" << x << "," << y << ") drew " << int(actual.rgba[i]) << ","
                  << int(actual.rgba[i + 1]) << "," << int(actual.rgba[i + 2]) << " expected "
                  << int(expected.rgba[i]) << "," << int(expected.rgba[i + 1]) << ","
                  << int(expected.rgba[i + 2]);
                c.samples.push_back(s.str());
            }
        }
    return c;
}

} // namespace engine::render
