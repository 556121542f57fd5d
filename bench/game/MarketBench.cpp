// The market and crafting screens on the real game. Targets (medians): the market's first build over the
// whole catalogue 15 ms, a filter change 2 ms, a sort press 2 ms; the crafting screen built over a
// 10,000-entry inventory 20 ms. Each figure runs from the action to a laid-out screen.
#include "BenchSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/market/FilterStorage.h"
#include "game/market/MarketPlaceController.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench_support::Clock;
using engine::PlayerPrefs;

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
    explicit Game(int entries) : start_("iv-market-bench") {
        if (!start_.ok()) return;
        FillInventory(entries);
        PlayerPrefs::Save();
        FilterStorage::SetFilters({});
        NewScene();
    }
    ~Game() {
        world_.reset();
        FilterStorage::SetFilters({});
    }
    // A fresh scene on the inventory, whose market has never been shown.
    void NewScene() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
    }
    bool ok() const { return start_.ok(); }
    engine::World& world() { return *world_; }
    PanelController* hub() const { return PanelController::instance; }
    engine::GameObject* Find(const char* path) const { return world_->Find(path); }

  private:
    bench_support::FreshGame start_; // declared first so that the scene goes before the store
    std::unique_ptr<engine::World> world_;
};

#define IV_TIMED(name, iterations)                                                                           \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations)

// Opening the market for the first time: every row is made, filled and laid out.
void BM_MarketFirstBuild(benchmark::State& state) {
    Game game(100);
    if (!game.ok()) {
        state.SkipWithError("cannot start the game on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        state.PauseTiming();
        game.NewScene();
        state.ResumeTiming();
        auto start = Clock::now();
        game.hub()->OpenMarket();
        game.world().RunLayout();
        laps.Add(state, start);
    }
    laps.Report(state);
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
    bench_support::Laps laps;
    int i = 0;
    for (auto _ : state) {
        FilterStorage::SetFilters(sets[i++ % 3]);
        auto start = Clock::now();
        market->CheckFilter();
        game.world().RunLayout();
        laps.Add(state, start);
        game.world().Step(1.0f / 60.0f); // the old chips go at the end of a frame
    }
    laps.Report(state);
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
    bench_support::Laps laps;
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        (i++ % 4 < 2 ? price : rarity)->Press();
        game.world().RunLayout();
        laps.Add(state, start);
    }
    laps.Report(state);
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
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        game.hub()->OpenCraftingPanel(1);
        game.world().RunLayout();
        laps.Add(state, start);
        game.hub()->OpenInventoryPanel();
        game.world().Step(1.0f / 60.0f);
    }
    laps.Report(state);
}
IV_TIMED(BM_CraftingBuild, 20);

} // namespace
