#pragma once
#include "support/GameSceneFixture.h"

#include "engine/render/Pictures.h"
#include "engine/render/Window.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// The two profiles the renderer draws on, OpenGL 3.3 core and OpenGL ES 3.0: a screenshot test made a
// TEST_P over these compares both with its one reference.
inline const auto kGlProfiles = ::testing::Values(std::string("core"), std::string("gles"));
inline std::string GlProfileName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// The real game scene drawn by OpenGL into a 540x960 window that is never shown; `error` says why GL
// could not start (the test then skips).
class OffscreenSceneFixture : public GameSceneFixture {
  protected:
    void BeforeLaunch() override {
        engine::render::WindowOptions options{540, 960, "scene screenshot", true, false};
        options.gles = UseGles();
        error = window.Open(options);
    }
    virtual bool UseGles() const { return false; }
    void TearDown() override {
        GameSceneFixture::TearDown();
        window.Close();
    }
    // Pixel of the 540x960 frame under a canvas point.
    static const std::uint8_t* At(const engine::Bitmap& b, glm::vec2 canvas) {
        int x = static_cast<int>(canvas.x * 0.5f), y = 959 - static_cast<int>(canvas.y * 0.5f);
        return &b.rgba[(static_cast<std::size_t>(y) * b.width + x) * 4];
    }

    engine::render::Window window;
    std::string error;
};
