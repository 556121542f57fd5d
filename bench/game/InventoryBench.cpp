// The inventory of a long-played game, at 1,000, 10,000 and 100,000 entries. Each figure is printed beside
// the same operation at 1,000 entries ("x1k"), so growth worse than linear shows as a ratio. Targets, at
// 10,000 and 100,000 entries: a sort tap to its frame 5 and 50 ms; one sale (tap, then the next frame) 10 and
// 60 ms, and at 100,000 at most 2 times the sale at 1,000; switching away from the inventory and back 10 and
// 60 ms, and a screen switch at 100,000 under 2 ms; selling everything at 100,000 under 15 ms; an idle frame
// within 20 % of an empty inventory; a scrolling frame at 1080x1920 on software GL under 8 ms with 100,000.
#include "BenchSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/Settings.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/SellAllSale.h"
#include "game/opening/PendingOpening.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_support::Clock;
using engine::PlayerPrefs;

// A long-played inventory: mostly skins, stickers and charms of the catalogue, with cases, boxes and
// fragments among them, and every twentieth weapon decorated.
void FillInventory(int count) {
    Storage::InitializeNewStorage();
    Storage::Batch batch;
    const char* cases[] = {"1C", "2C", "4C", "7C"};
    for (int i = 1; i < count; ++i) {
        switch (i % 10) {
        case 0:
            Storage::AddItem(ItemType::Case, cases[i % 4]);
            break;
        case 1:
            Storage::AddItem(ItemType::Box, "7B");
            break;
        case 2:
            Storage::AddItem(ItemType::Fragment, std::to_string(798 + i % 6));
            break;
        default: {
            int weapon = Storage::AddItem(ItemType::Weapon, std::to_string(1 + i % 180));
            if (i % 20 == 3)
                Storage::AddCustom(weapon).CustomElementData.push_back({301 + i % 13, {0.1f, 0, 0}});
        }
        }
    }
}

// The real game on a fresh data folder, with the inventory of a long-played game.
class Game {
  public:
    explicit Game(int entries, bool withScene = true) : start_("iv-inventory-bench") {
        if (!start_.ok()) return;
        FillInventory(entries);
        PlayerPrefs::Save();
        if (!withScene) return;
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
    }
    bool ok() const { return start_.ok(); }
    const std::filesystem::path& folder() const { return start_.folder(); }
    engine::World& world() { return *world_; }
    engine::GameObject* panel() const { return world_->Find("Canvas/InventoryPanel"); }
    engine::GameObject* Find(const char* path) const { return world_->Find(path); }

  private:
    bench_support::FreshGame start_; // declared first so that the scene goes before the store
    std::unique_ptr<engine::World> world_;
};

// Every benchmark here takes {entries, a, b}: the figure is compared with the one at {1000, a, b}. Returns
// the median.
double Report(benchmark::State& state, const bench_support::Laps& laps, const char* benchmark) {
    std::string name =
        std::string(benchmark) + "/" + std::to_string(state.range(1)) + "/" + std::to_string(state.range(2));
    double median = laps.Report(state);
    bench_support::CompareWith1k(state, name, median);
    return median;
}

// The tile at a place of the grid, or null.
Item* TileAt(engine::World& world, int index) {
    engine::GameObject* content = world.Find("Canvas/InventoryPanel/ScrollRect/Viewport/Content");
    engine::GameObject* tile = content ? content->GetChild(index) : nullptr;
    return tile ? tile->GetComponent<Item>() : nullptr;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        b->Args({n, 0, 0});
}

#define IV_TIMED(name, iterations)                                                                           \
    BENCHMARK(name)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations)

// From switching the panel on to a laid-out grid.
void BM_InventoryEnable(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    engine::GameObject* panel = game.panel();
    bench_support::Laps laps;
    for (auto _ : state) {
        panel->SetActive(false);
        game.world().Step(1.0f / 60.0f); // the old tiles go at the end of a frame
        auto start = Clock::now();
        panel->SetActive(true);
        game.world().RunLayout();
        laps.Add(state, start);
    }
    Report(state, laps, "BM_InventoryEnable");
}
IV_TIMED(BM_InventoryEnable, 20);

// A tap on the price sort (both directions in turn) until its frame has run.
void BM_InventorySortTap(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    auto* price = game.Find("Canvas/InventoryPanel/Toolbar/PriceButton")->GetComponent<engine::Button>();
    auto* rarity = game.Find("Canvas/InventoryPanel/Toolbar/RarityButton")->GetComponent<engine::Button>();
    bench_support::Laps laps;
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        (i++ % 4 < 2 ? price : rarity)->Press();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_InventorySortTap");
}
IV_TIMED(BM_InventorySortTap, 20);

// Selling the first weapon of the grid: the confirm tap, then the next frame, which rebuilds the grid.
void BM_InventorySellOne(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    auto* handler = game.panel()->GetComponent<InventoryHandler>();
    bench_support::Laps laps;
    for (auto _ : state) {
        Item* weapon = nullptr;
        for (int i = 0; !weapon && TileAt(game.world(), i); ++i)
            if (Item* t = TileAt(game.world(), i); t->currentWeapon && t->_itemType == ItemType::Weapon)
                weapon = t;
        if (!weapon) {
            state.SkipWithError("no weapon in view to sell");
            return;
        }
        handler->SellItem(*weapon->currentWeapon, weapon, weapon->Gradient(), 0);
        auto start = Clock::now();
        handler->_sellButton->Press();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_InventorySellOne");
}
IV_TIMED(BM_InventorySellOne, 20);

// To the opening screen and back to the inventory, each with its frame.
void BM_InventorySwitchAwayAndBack(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        PanelController::instance->OpenCasePanel(SimulatorType::Case, "1C", {});
        game.world().Step(1.0f / 60.0f);
        PanelController::instance->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_InventorySwitchAwayAndBack");
}
IV_TIMED(BM_InventorySwitchAwayAndBack, 20);

// As above, with the key an opening keeps while it runs deleted while away, as every opening's end does.
void BM_InventoryBackAfterAnOpening(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        PanelController::instance->OpenCasePanel(SimulatorType::Case, "1C", {});
        game.world().Step(1.0f / 60.0f);
        PlayerPrefs::SetString(PendingOpening::kKey, "{}");
        PlayerPrefs::DeleteKey(PendingOpening::kKey);
        PanelController::instance->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_InventoryBackAfterAnOpening");
}
IV_TIMED(BM_InventoryBackAfterAnOpening, 20);

// A frame with nothing to do on the inventory, headless, beside the same frame with a new player's inventory
// ("x_empty", the first row).
void BM_InventoryIdleFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    game.world().Step(1.0f / 60.0f);
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    double median = Report(state, laps, "BM_InventoryIdleFrame");
    static double empty = 0;
    if (state.range(0) == 1) empty = median;
    if (empty > 0) state.counters["x_empty"] = median / empty;
}
BENCHMARK(BM_InventoryIdleFrame)
    ->Args({1, 0, 0})
    ->Apply(Sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// From opening the store of a save of N entries to the first frame of the scene, headless.
void BM_StartToFirstFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), false);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    std::vector<double> open, init, scene, step;
    for (auto _ : state) {
        PlayerPrefs::Close();
        // A new process starts with an empty store; freeing the last run's values is no part of a start.
        PlayerPrefs::DeleteAll();
        auto start = Clock::now();
        PlayerPrefs::Open(game.folder());
        open.push_back(bench_support::Millis(start));
        auto phase = Clock::now();
        Storage::Init();
        init.push_back(bench_support::Millis(phase));
        phase = Clock::now();
        auto world = std::make_unique<engine::World>();
        BuildGameScene(*world);
        scene.push_back(bench_support::Millis(phase));
        phase = Clock::now();
        world->Step(1.0f / 60.0f);
        step.push_back(bench_support::Millis(phase));
        laps.Add(state, start);
        world.reset();
    }
    Report(state, laps, "BM_StartToFirstFrame");
    // Each phase on its own: the store read from disk, the save checked, the scene built, its first frame.
    state.counters["open_ms"] = bench_support::Percentile(open, 0.5);
    state.counters["init_ms"] = bench_support::Percentile(init, 0.5);
    state.counters["scene_ms"] = bench_support::Percentile(scene, 0.5);
    state.counters["step_ms"] = bench_support::Percentile(step, 0.5);
}
IV_TIMED(BM_StartToFirstFrame, 5);

// From nothing on screen to the first frame drawn offscreen at the size of the last two arguments: the window
// and its GL context, the store of a save of N entries, the scene and its first frame until the GPU is done.
// The first iteration also loads the GL driver's libraries ("cold_ms"); each phase is printed on its own.
void BM_OffscreenStartToFirstFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), false);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    bench_support::Laps laps;
    std::vector<double> open, scene, frame;
    double cold = -1;
    for (auto _ : state) {
        PlayerPrefs::Close();
        auto start = Clock::now();
        engine::render::Window window;
        std::string error = window.Open({width, height, "start bench", true, false});
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        open.push_back(bench_support::Millis(start));
        auto built = Clock::now();
        PlayerPrefs::Open(game.folder());
        Storage::Init();
        auto world = std::make_unique<engine::World>();
        BuildGameScene(*world);
        world->Step(1.0f / 60.0f);
        scene.push_back(bench_support::Millis(built));
        auto drawn = Clock::now();
        window.DrawFrame(*world);
        window.Finish();
        frame.push_back(bench_support::Millis(drawn));
        double ms = laps.Add(state, start);
        if (cold < 0) cold = ms;
        world.reset();
        window.Close();
    }
    Report(state, laps, "BM_OffscreenStartToFirstFrame");
    state.counters["cold_ms"] = cold;
    state.counters["open_ms"] = bench_support::Percentile(open, 0.5);
    state.counters["scene_ms"] = bench_support::Percentile(scene, 0.5);
    state.counters["frame_ms"] = bench_support::Percentile(frame, 0.5);
}
BENCHMARK(BM_OffscreenStartToFirstFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n : {1000, 10000})
            b->Args({n, 1080, 1920});
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A case opened at the skip pace: from the tap on Open to the frame that shows the drop on the inspect screen
// over the inventory (at most 2 times the figure at 1,000 wanted at 100,000).
void BM_OpenCaseSkipTapToResult(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    Settings::SetSkipOpening(true);
    PanelController* hub = PanelController::instance;
    auto* open = game.Find("Canvas/OpenCasePanel/OpenCaseButton")->GetComponent<engine::Button>();
    engine::GameObject* inspect = game.Find("Canvas/InspectWeapon");
    bench_support::Laps laps;
    for (auto _ : state) {
        int entry = Storage::AddItem(ItemType::Case, "1C");
        hub->OpenCasePanel(SimulatorType::Case, "1C", {entry});
        game.world().Step(1.0f / 60.0f);
        auto start = Clock::now();
        open->Press();
        int frames = 0;
        do
            game.world().Step(1.0f / 60.0f);
        while (!(hub->currentPanel() == game.panel() && inspect->activeInHierarchy()) && ++frames < 30);
        laps.Add(state, start);
        if (frames >= 30) {
            state.SkipWithError("the drop never showed");
            return;
        }
        hub->CloseInspectWeapon();
        game.world().Step(1.0f / 60.0f);
    }
    Report(state, laps, "BM_OpenCaseSkipTapToResult");
}
IV_TIMED(BM_OpenCaseSkipTapToResult, 20);

// The whole sale of the inventory: the total, every removal with its customisation, the payment and the one
// save that takes them to disk.
void BM_SellAll(benchmark::State& state) {
    int entries = static_cast<int>(state.range(0));
    Game game(entries, false);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    std::size_t sold = 0;
    for (auto _ : state) {
        FillInventory(entries);
        PlayerPrefs::Save();
        auto start = Clock::now();
        SellAll::Sale sale = SellAll::PlanSale();
        SellAll::Complete(sale, SellAll::Payout(sale.total));
        laps.Add(state, start);
        sold = sale.storageIds.size();
    }
    Report(state, laps, "BM_SellAll");
    state.counters["sold"] = static_cast<double>(sold);
}
IV_TIMED(BM_SellAll, 10);

// The confirm tap of the sale as the player makes it, with the rebuild of the grid that follows.
void BM_SellAllTapWithGridRebuild(benchmark::State& state) {
    int entries = static_cast<int>(state.range(0));
    Game game(entries);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    engine::GameObject* confirm = game.Find("Canvas/InventoryPanel/SellAllItemPanel");
    auto* sell =
        game.Find("Canvas/InventoryPanel/SellAllItemPanel/Window/Sell")->GetComponent<engine::Button>();
    bench_support::Laps laps;
    for (auto _ : state) {
        FillInventory(entries);
        PanelController::instance->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
        confirm->SetActive(true);
        auto start = Clock::now();
        sell->Press();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_SellAllTapWithGridRebuild");
}
IV_TIMED(BM_SellAllTapWithGridRebuild, 5);

// A frame while the grid scrolls, drawn by the OpenGL renderer offscreen at the window size of the last two
// arguments: the game's frame (input, updates, layout) and the drawing, until the GPU is done. Beside it, in
// the same run and window, a frame of one textured quad over the whole window (`quad_ms`) and the scrolling
// frame's median over it (`vs_quad`, at most 2.5 wanted at 1920x1080).
void BM_InventoryScrollFrame(benchmark::State& state) {
    engine::render::Window window;
    int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    std::string error = window.Open({width, height, "inventory bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double quadCpu = 0;
    const double quad = bench_support::FloorQuadMillis(window, &quadCpu);
    {
        Game game(static_cast<int>(state.range(0)));
        if (!game.ok()) {
            state.SkipWithError("cannot start the game on a temporary folder");
            return;
        }
        auto* scroll = game.Find("Canvas/InventoryPanel/ScrollRect")->GetComponent<engine::ScrollRect>();
        game.world().Step(1.0f / 60.0f);
        window.DrawFrame(game.world()); // the first frame fills the atlases and the glyph cache
        window.Finish();
        bench_support::Laps laps;
        float direction = -1;
        int frames = 0;
        double cpuBefore = bench_support::ProcessCpuMillis();
        for (auto _ : state) {
            // Down for a while, then back up: rows keep coming into view at every size.
            if (++frames % 60 == 0) direction = -direction;
            auto start = Clock::now();
            scroll->MoveContent({0, -direction * 90.0f});
            game.world().Step(1.0f / 60.0f);
            window.DrawFrame(game.world());
            window.Finish();
            laps.Add(state, start);
        }
        // Every thread's processor time per frame, the rasteriser's included: the work, whatever the wait.
        const double cpu = (bench_support::ProcessCpuMillis() - cpuBefore) / std::max(1, frames);
        state.counters["cpu_ms"] = cpu;
        // The same ratio in processor time, which a loaded machine disturbs less than the wall clock.
        state.counters["quad_cpu_ms"] = quadCpu;
        state.counters["cpu_vs_quad"] = quadCpu > 0 ? cpu / quadCpu : 0;
        const double median = Report(state, laps, "BM_InventoryScrollFrame");
        state.counters["quad_ms"] = quad;
        state.counters["vs_quad"] = quad > 0 ? median / quad : 0;
        state.counters["batches"] = window.lastBatchCount();
        state.counters["coverage"] = window.lastUiCoverage();
        state.counters["drawn"] = window.lastUiDrawnCoverage();
    }
    window.Close();
}
BENCHMARK(BM_InventoryScrollFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int w : {540, 1080})
            for (int n : {1000, 10000, 100000})
                b->Args({n, w, w * 16 / 9});
        // A desktop monitor, with the grid's columns grown to its width.
        for (int n : {1000, 10000, 100000})
            b->Args({n, 1920, 1080});
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

} // namespace
