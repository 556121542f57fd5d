#pragma once
// Comparing a drawn frame with a reference picture, for the screenshot tests.
#include "engine/render/Pictures.h"

#include <gtest/gtest.h>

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

// Compares a frame with tests/data/screenshots/<name>.png; with IV_UPDATE_SCREENSHOTS set it rewrites the
// reference instead. A failure names the differing area and leaves the frame and a difference picture in
// the build's screenshots/ folder.
inline void MatchesReference(const Bitmap& frame, const std::string& name) {
    std::filesystem::path reference = ReferenceDir() / (name + ".png");
    if (std::getenv("IV_UPDATE_SCREENSHOTS")) {
        std::filesystem::create_directories(ReferenceDir());
        ASSERT_TRUE(Pictures::WritePng(reference, frame));
        GTEST_SKIP() << "wrote " << reference.filename();
    }
    Bitmap expected;
    std::string why;
    ASSERT_TRUE(Pictures::ReadPng(reference, expected, &why))
        << "no reference " << reference.filename() << " (" << why
        << "); make it with IV_UPDATE_SCREENSHOTS=1";
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);
    Comparison c = Compare(frame, expected, kScreenshotTolerance);
    const int allowed = AllowedDifferingPixels(frame);
    if (c.differing <= allowed) return;
    std::filesystem::path out = std::filesystem::path(IV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    Pictures::WritePng(out / (name + ".actual.png"), frame);
    Pictures::WritePng(out / (name + ".diff.png"), c.diff);
    std::ostringstream detail;
    for (const auto& sample : c.samples)
        detail << "\n  " << sample;
    ADD_FAILURE() << c.differing << " pixels differ from " << reference.filename() << " (at most " << allowed
                  << " may), within x " << c.minX << ".." << c.maxX << ", y " << c.minY << ".." << c.maxY
                  << " (rows from the top); the frame and a difference picture are in " << out
                  << detail.str();
}

} // namespace engine::render
