/*
 * Builds a small live UI for each test: a world, a canvas and an event system, with log lines
 * above Info level collected in warnings. Tests place objects by canvas coordinates, send pointer
 * input straight to the event system and advance time by hand, so nothing depends on a real window
 * or clock.
 */
#pragma once
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

// A world with a 1080x1920 canvas and an event system, the way the game's scene starts.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        engine::Debug::SetQuiet(true);
        // Registered before the canvas is created, so warnings from the setup are collected as
        // well.
        logId_ = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) warnings.push_back(line);
        });
        canvas = world.Add(engine::Canvas::Create("Canvas"));
        events = engine::EventSystem::Ensure(world);
    }
    // Must come before the members go: warnings is destroyed ahead of world, and a line logged
    // during the world's teardown would otherwise reach a dead vector.
    ~UiFixture() override { engine::Debug::RemoveListener(logId_); }

    // A UI object covering the canvas-space rectangle from (x0, y0) to (x1, y1), under parent.
    static engine::GameObject* ObjectAt(engine::GameObject* parent, const std::string& name, float x0,
                                        float y0, float x1, float y1) {
        engine::GameObject* go = parent->CreateChild(name, true);
        engine::Rect p = parent->rectTransform()->WorldRect();
        auto* rt = go->rectTransform();
        // With anchors and pivot at the parent's origin corner, the position is an offset from
        // that corner. For a parent at (100, 200), the rectangle (150, 260) to (250, 300) gets
        // position (50, 60) and size (100, 40).
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x0 - p.x, y0 - p.y};
        rt->sizeDelta = {x1 - x0, y1 - y0};
        return go;
    }
    static engine::Image* ImageAt(engine::GameObject* parent, const std::string& name, float x0, float y0,
                                  float x1, float y1) {
        return ObjectAt(parent, name, x0, y0, x1, y1)->AddComponent<engine::Image>();
    }

    std::vector<std::string> HitPaths(glm::vec2 p) const {
        std::vector<std::string> out;
        for (const auto& hit : events->RaycastAll(p))
            out.push_back(hit.gameObject->Path());
        return out;
    }
    // Press and release share one point with no world step between them.
    void Tap(glm::vec2 p) {
        events->HandlePointerDown(p);
        events->HandlePointerUp(p);
    }
    // Uses a fixed frame time, so Step(30) advances half a second.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    std::vector<std::string> warnings;

  private:
    int logId_ = 0;
};

} // namespace uitest
