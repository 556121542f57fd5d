// The inventory with 10,000 entries. Targets: enabling the inventory panel until its grid is built, a median
// under 50 ms; selling all, with the save, under 30 ms; a frame while scrolling the grid, drawn offscreen,
// under 8 ms.
#include "BenchSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/Startup.h"
#include "game/inventory/InventoryHandler.h"
#include "game/inventory/SellAllSale.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using engine::PlayerPrefs;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 10000;

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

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
    explicit Game(bool withScene = true) {
        engine::Debug::SetQuiet(true);
        ok_ = bench_support::FindAssets();
        if (engine::Application::bakedPath.empty()) {
            std::error_code ec;
            auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
            auto baked = exe.parent_path().parent_path() / "baked";
            if (std::filesystem::exists(baked)) engine::Application::bakedPath = baked;
        }
        folder_ = bench_support::MakeFolder("iv-inventory-bench");
        engine::Application::persistentDataPath = folder_;
        ok_ = ok_ && !folder_.empty() && PlayerPrefs::Open(folder_);
        if (!ok_) return;
        engine::audio::Mixer::Current().OpenManual();
        PlayerPrefs::SetInt(PanelController::AGREE, 1);
        PlayerPrefs::SetString("Nickname", "");
        game::RunStartupHooks();
        FillInventory(kEntries);
        if (!withScene) return;
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
    }
    ~Game() {
        world_.reset();
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool ok() const { return ok_; }
    engine::World& world() { return *world_; }
    engine::GameObject* panel() const { return world_->Find("Canvas/InventoryPanel"); }
    engine::GameObject* Find(const char* path) const { return world_->Find(path); }

  private:
    bool ok_ = false;
    std::filesystem::path folder_;
    std::unique_ptr<engine::World> world_;
};

void Report(benchmark::State& state, std::vector<double>& millis) {
    state.counters["median_ms"] = bench_support::Percentile(millis, 0.5);
    state.counters["p90_ms"] = bench_support::Percentile(millis, 0.9);
    state.counters["max_ms"] = bench_support::Percentile(millis, 1.0);
}

// Target: a median under 50 ms from switching the panel on to a laid-out grid of every tile.
void BM_InventoryEnableWith10000Entries(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    engine::GameObject* panel = game.panel();
    std::vector<double> millis;
    for (auto _ : state) {
        panel->SetActive(false);
        game.world().Step(1.0f / 60.0f); // the old tiles go at the end of a frame
        auto start = Clock::now();
        panel->SetActive(true);
        game.world().RunLayout();
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
    }
    Report(state, millis);
    state.counters["tiles"] = static_cast<double>(panel->GetComponent<InventoryHandler>()->_items.size());
}
BENCHMARK(BM_InventoryEnableWith10000Entries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Target: under 30 ms for the whole sale of a 10,000-entry inventory: the total, every removal with its
// customisation, the payment and the one save that takes them to disk.
void BM_SellAllWith10000Entries(benchmark::State& state) {
    Game game(false);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    std::vector<double> millis;
    std::size_t sold = 0;
    for (auto _ : state) {
        FillInventory(kEntries);
        PlayerPrefs::Save();
        auto start = Clock::now();
        SellAll::Sale sale = SellAll::PlanSale();
        SellAll::Complete(sale, SellAll::Payout(sale.total));
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
        sold = sale.storageIds.size();
    }
    Report(state, millis);
    state.counters["sold"] = static_cast<double>(sold);
}
BENCHMARK(BM_SellAllWith10000Entries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// No target: the confirm tap as the player makes it, with the rebuild of the grid that follows the sale.
void BM_SellAllTapWithGridRebuild(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    engine::GameObject* confirm = game.Find("Canvas/InventoryPanel/SellAllItemPanel");
    auto* sell =
        game.Find("Canvas/InventoryPanel/SellAllItemPanel/Window/Sell")->GetComponent<engine::Button>();
    std::vector<double> millis;
    for (auto _ : state) {
        FillInventory(kEntries);
        PanelController::instance->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
        confirm->SetActive(true);
        auto start = Clock::now();
        sell->Press();
        game.world().Step(1.0f / 60.0f);
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
    }
    Report(state, millis);
}
BENCHMARK(BM_SellAllTapWithGridRebuild)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(1)
    ->ReportAggregatesOnly(true);

// Target: a median frame under 8 ms while the grid of 10,000 entries scrolls, drawn by the OpenGL renderer
// offscreen: the game's frame (input, updates, layout) and the drawing, until the GPU is done.
void BM_InventoryScrollFrameWith10000Entries(benchmark::State& state) {
    engine::render::Window window;
    std::string error = window.Open({540, 960, "inventory bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Game game;
        if (!game.ok()) {
            state.SkipWithError("cannot start the game on a temporary folder");
            return;
        }
        auto* scroll = game.Find("Canvas/InventoryPanel/ScrollRect")->GetComponent<engine::ScrollRect>();
        game.world().Step(1.0f / 60.0f);
        window.DrawFrame(game.world()); // the first frame fills the atlases and the glyph cache
        window.Finish();
        std::vector<double> millis;
        float direction = -1;
        for (auto _ : state) {
            float y = scroll->verticalNormalizedPosition();
            if (y <= 0.02f) direction = 1;
            if (y >= 0.98f) direction = -1;
            auto start = Clock::now();
            scroll->MoveContent({0, -direction * 90.0f});
            game.world().Step(1.0f / 60.0f);
            window.DrawFrame(game.world());
            window.Finish();
            double ms = Millis(start);
            state.SetIterationTime(ms / 1000.0);
            millis.push_back(ms);
        }
        Report(state, millis);
        state.counters["batches"] = window.lastBatchCount();
    }
    window.Close();
}
BENCHMARK(BM_InventoryScrollFrameWith10000Entries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
