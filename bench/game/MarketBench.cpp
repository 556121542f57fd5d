// The market and crafting screens on the real game. Targets (medians): the market's first build over the
// whole catalogue 15 ms, a filter change 2 ms, a sort press 2 ms; the crafting screen built over a
// 10,000-entry inventory 20 ms. Each figure runs from the action to a laid-out screen.
#include "BenchSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/Startup.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketPlaceController.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using engine::PlayerPrefs;
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// A long-played inventory of skins with cases and fragments among them; the first entry after the gift is
// a plain common skin.
void FillInventory(int count) {
    Storage::InitializeNewStorage();
    Storage::Batch batch;
    for (int i = 1; i < count; ++i) {
        if (i % 10 == 0)
            Storage::AddItem(ItemType::Case, "1C");
        else if (i % 10 == 5)
            Storage::AddItem(ItemType::Fragment, std::to_string(798 + i % 6));
        else
            Storage::AddItem(ItemType::Weapon, std::to_string(i % 5 == 1 ? 3 : 1 + i % 180));
    }
}

class Game {
  public:
    explicit Game(int entries) {
        engine::Debug::SetQuiet(true);
        ok_ = bench_support::FindAssets();
        if (engine::Application::bakedPath.empty()) {
            std::error_code ec;
            auto baked =
                std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "baked";
            if (std::filesystem::exists(baked)) engine::Application::bakedPath = baked;
        }
        folder_ = bench_support::MakeFolder("iv-market-bench");
        engine::Application::persistentDataPath = folder_;
        ok_ = ok_ && !folder_.empty() && PlayerPrefs::Open(folder_);
        if (!ok_) return;
        engine::audio::Mixer::Current().OpenManual();
        PlayerPrefs::SetInt(PanelController::AGREE, 1);
        PlayerPrefs::SetString("Nickname", "");
        game::RunStartupHooks();
        FillInventory(entries);
        PlayerPrefs::Save();
        FilterStorage::SetFilters({});
        NewScene();
    }
    ~Game() {
        world_.reset();
        FilterStorage::SetFilters({});
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    // A fresh scene on the inventory, whose market has never been shown.
    void NewScene() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
    }
    bool ok() const { return ok_; }
    engine::World& world() { return *world_; }
    PanelController* hub() const { return PanelController::instance; }
    engine::GameObject* Find(const char* path) const { return world_->Find(path); }

  private:
    bool ok_ = false;
    std::filesystem::path folder_;
    std::unique_ptr<engine::World> world_;
};

void Report(benchmark::State& state, const std::vector<double>& millis) {
    state.counters["median_ms"] = bench_support::Percentile(millis, 0.5);
    state.counters["p90_ms"] = bench_support::Percentile(millis, 0.9);
    state.counters["max_ms"] = bench_support::Percentile(millis, 1.0);
}

#define IV_TIMED(name, iterations)                                                                           \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations)

// Opening the market for the first time: every row is made, filled and laid out.
void BM_MarketFirstBuild(benchmark::State& state) {
    Game game(100);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        game.NewScene();
        state.ResumeTiming();
        auto start = Clock::now();
        game.hub()->OpenMarket();
        game.world().RunLayout();
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
    }
    Report(state, millis);
}
IV_TIMED(BM_MarketFirstBuild, 20);

// A new filter set reaching the open market, alternating between two sets.
void BM_MarketFilterChange(benchmark::State& state) {
    Game game(100);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    game.hub()->OpenMarket();
    game.world().Step(1.0f / 60.0f);
    auto* market = game.Find("Canvas/MarketPanel")->GetComponent<MarketPlaceController>();
    const FilterList sets[] = {
        {MakeFilter("Knife", FilterType::Category), MakeFilter("StatTrack", FilterType::Category)},
        {MakeFilter("Rare", FilterType::Rarity)},
        {}};
    std::vector<double> millis;
    int i = 0;
    for (auto _ : state) {
        FilterStorage::SetFilters(sets[i++ % 3]);
        auto start = Clock::now();
        market->CheckFilter();
        game.world().RunLayout();
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
        game.world().Step(1.0f / 60.0f); // the old chips go at the end of a frame
    }
    Report(state, millis);
}
IV_TIMED(BM_MarketFilterChange, 60);

// A press of a sort button (price and rarity in turn) over the whole list.
void BM_MarketSortPress(benchmark::State& state) {
    Game game(100);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    game.hub()->OpenMarket();
    game.world().Step(1.0f / 60.0f);
    auto* price = game.Find("Canvas/MarketPanel/Toolbar/PriceButton")->GetComponent<engine::Button>();
    auto* rarity = game.Find("Canvas/MarketPanel/Toolbar/RarityButton")->GetComponent<engine::Button>();
    std::vector<double> millis;
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        (i++ % 4 < 2 ? price : rarity)->Press();
        game.world().RunLayout();
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
    }
    Report(state, millis);
}
IV_TIMED(BM_MarketSortPress, 60);

// The crafting screen opened for a common skin of a 10,000-entry inventory: the partners found, their
// tiles made and the grid laid out.
void BM_CraftingBuild(benchmark::State& state) {
    Game game(10000);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    std::vector<double> millis;
    for (auto _ : state) {
        auto start = Clock::now();
        game.hub()->OpenCraftingPanel(1);
        game.world().RunLayout();
        double ms = Millis(start);
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
        game.hub()->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
    }
    Report(state, millis);
}
IV_TIMED(BM_CraftingBuild, 20);

} // namespace
