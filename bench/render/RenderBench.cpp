// Frame times of the OpenGL renderer, drawn offscreen (software GL on a machine without a GPU).
// Targets: a screen of 2,000 images and 500 labels draws in a median under 8 ms; one model with four
// decals under 4 ms.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/showcase/Showcase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

// Draws the world each iteration and waits for the GPU, timing only that.
void TimeFrames(benchmark::State& state, engine::render::Window& window, engine::World& world) {
    world.Step(1.0f / 60.0f);
    window.DrawFrame(world); // the first frame fills the atlases and glyph cache
    window.Finish();
    std::vector<double> millis;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.DrawFrame(world);
        window.Finish();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        millis.push_back(s * 1000.0);
    }
    state.counters["median_ms"] = Percentile(millis, 0.5);
    state.counters["p90_ms"] = Percentile(millis, 0.9);
    state.counters["batches"] = window.lastBatchCount();
}

void BM_UiGridOf2000ImagesAnd500Labels(benchmark::State& state) {
    engine::render::Window window;
    std::string error = window.Open({540, 960, "bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene::RegisterShowcasePictures();
    engine::World world;
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    const char* sprites[] = {"Showcase/tile", "Showcase/banner", "Showcase/sticker", "Showcase/albedo"};
    // 50 columns by 40 rows of small tiles, and labels over every fourth one.
    for (int i = 0; i < 2000; ++i) {
        auto* image =
            engine::ui::MakeImage(canvas, "Tile", engine::Color::white(), engine::SpriteAt(sprites[i % 4]));
        image->color = {0.5f + (i % 7) * 0.07f, 0.6f, 0.9f - (i % 5) * 0.1f, 1.0f};
        image->rectTransform()->Place({0, 0}, {20, 46}, {(i % 50) * 21.6f, (i / 50) * 48.0f});
        if (i % 4 == 0) {
            auto* label = engine::ui::MakeText(
                canvas, "Label", i % 8 ? "AK-47 " + std::to_string(i) : "Кейс " + std::to_string(i), 18,
                engine::TextAnchor::MiddleCenter);
            label->rectTransform()->Place({0, 0}, {80, 30}, {(i % 50) * 21.6f, (i / 50) * 48.0f + 8});
        }
    }
    TimeFrames(state, window, world);
}

void BM_ModelWithFourDecals(benchmark::State& state) {
    engine::render::Window window;
    std::string error = window.Open({540, 960, "bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene::RegisterShowcasePictures();
    engine::World world;
    engine::GameObject* cam = world.Add(engine::GameObject::Create("Camera"));
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetLocalPosition({0, 0, 2.5f});
    world.Add(engine::GameObject::Create("Light"))->AddComponent<engine::Light>();
    engine::GameObject* model = world.Add(engine::GameObject::Create("Model"));
    auto material = std::make_shared<engine::Material>("Standard", "main_material");
    material->SetTexture("_MainTex", engine::TextureAt("Showcase/albedo"));
    material->SetTexture("_BumpMap", engine::TextureAt("Showcase/normal"));
    material->EnableKeyword("_NORMALMAP");
    model->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(64, 48), material);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* d = model->CreateChild("Decal");
        auto* decal = d->AddComponent<engine::Decal>();
        auto m = std::make_shared<engine::Material>("Decal");
        m->SetMainTexture(engine::TextureAt("Showcase/sticker"));
        decal->SetMaterial(m);
        decal->size = {0.25f, 0.25f, 0.3f};
        d->transform()->SetLocalPosition({-0.2f + 0.13f * i, 0.1f * (i % 2), 0.45f});
    }
    TimeFrames(state, window, world);
}

// The driver's part of a start: a window and its GL context at 1080x1920 and one empty frame until the GPU is
// done. The first iteration also loads the GL libraries ("cold_ms", when this runs first in its process).
void BM_OffscreenOpenAndEmptyFrame(benchmark::State& state) {
    std::vector<double> millis;
    double cold = -1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::render::Window window;
        std::string error = window.Open({1080, 1920, "bench", true, false});
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::World world;
        window.DrawFrame(world);
        window.Finish();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        millis.push_back(s * 1000.0);
        if (cold < 0) cold = s * 1000.0;
        window.Close();
    }
    state.counters["median_ms"] = Percentile(millis, 0.5);
    state.counters["cold_ms"] = cold;
}

BENCHMARK(BM_OffscreenOpenAndEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UiGridOf2000ImagesAnd500Labels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ModelWithFourDecals)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
