// Putting a sticker on a weapon with 1,000 and 10,000 weapons owned: Use to the list's first frame, an idle
// frame of the list, and a frame of dragging the sticker over the model. Targets at 10,000 weapons: the list
// shown within 20 ms, an idle list frame within 2 ms, a drag frame within 2 ms (the logic of the frame, no
// drawing).
#include "BenchSupport.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench_support::Clock;
using engine::PlayerPrefs;

// The real game on a fresh folder: `weapons` skins, every tenth with two stickers, and one sticker to apply
// (the last entry).
class Game {
  public:
    explicit Game(int weapons) : start_("iv-customization-bench", [] { PlayerPrefs::SetInt("Count", 1); }) {
        if (!start_.ok()) return;
        Storage::InitializeNewStorage();
        {
            Storage::Batch batch;
            for (int i = 0; i < weapons; ++i) {
                int weapon =
                    Storage::AddItem(ItemType::Weapon, i % 7 == 0 ? "17" : std::to_string(1 + i % 50));
                if (i % 10 == 0)
                    Storage::AddCustom(weapon).CustomElementData = {{301, {0.1f, 0, 0}},
                                                                    {302, {-0.1f, 0, 0}}};
            }
            sticker_ = Storage::AddItem(ItemType::Weapon, "301");
        }
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
    }
    ~Game() {
        world_.reset();
        engine::Input::Reset();
    }
    bool ok() const { return start_.ok(); }
    void Step() { world_->Step(1.0f / 60.0f); }
    // Use on the sticker: the list is built and its first frame laid out.
    void OpenList() {
        PanelController::instance->OpenCustomWeapon(sticker_, *FindWeaponById(301));
        Step();
    }
    void CloseList() {
        PanelController::instance->CloseCustomWeapon();
        Step();
    }
    // The placement on the first weapon, as a tap on its tile opens it.
    void OpenPlacement() {
        PanelController::instance->InspectWeapon->gameObject()->SetActive(true);
        PanelController::instance->InspectWeapon->OpenPanel(*FindWeaponById(17), 0, sticker_);
        for (int i = 0; i < 6; ++i)
            Step();
    }

  private:
    bench_support::FreshGame start_; // declared first so that the scene goes before the store
    int sticker_ = -1;
    std::unique_ptr<engine::World> world_;
};

void BM_CustomizationOpenList(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) return state.SkipWithError("no assets or no store");
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        game.OpenList();
        laps.Add(state, start);
        game.CloseList();
    }
    laps.Report(state);
}

void BM_CustomizationIdleListFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) return state.SkipWithError("no assets or no store");
    game.OpenList();
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        game.Step();
        laps.Add(state, start);
    }
    laps.Report(state);
}

void BM_CustomizationDragFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) return state.SkipWithError("no assets or no store");
    game.OpenList();
    game.OpenPlacement();
    glm::vec2 at{540, 960};
    engine::Input::BeginFrame();
    engine::Input::SetMouseButton(0, true, at);
    game.Step();
    bench_support::Laps laps;
    int frame = 0;
    for (auto _ : state) {
        glm::vec2 to =
            at + glm::vec2(static_cast<float>(frame % 200) - 100.0f, static_cast<float>(frame % 50));
        ++frame;
        auto start = Clock::now();
        engine::Input::BeginFrame();
        engine::Input::MoveMouse(to);
        engine::Input::SetMouseButton(0, true, to);
        game.Step();
        laps.Add(state, start);
    }
    laps.Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000})
        b->Args({n});
}

BENCHMARK(BM_CustomizationOpenList)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_CustomizationIdleListFrame)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK(BM_CustomizationDragFrame)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace
