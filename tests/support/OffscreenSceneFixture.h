#pragma once
#include "support/GameSceneFixture.h"

#include "engine/render/Pictures.h"
#include "engine/render/Window.h"

#include <cstdint>
#include <string>

// The real game scene drawn by OpenGL into a 540x960 window that is never shown; `error` says why GL
// could not start (the test then skips).
class OffscreenSceneFixture : public GameSceneFixture {
  protected:
    void BeforeLaunch() override { error = window.Open({540, 960, "scene screenshot", true, false}); }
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
