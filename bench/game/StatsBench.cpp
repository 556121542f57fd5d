// The statistics screen over a drop history of 1,000, 10,000 and 100,000 openings. Target: the screen opens
// (switched on and laid out) in under 50 ms with 100,000 rows. Each figure is printed beside the same one at
// 1,000 rows ("x1k"); the screen aggregates in SQL, so it should barely grow.
#include "BenchSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/PendingOpening.h"
#include "game/opening/RollSource.h"
#include "game/stats/OddsSheet.h"
#include "game/stats/PlayerStats.h"
#include "game/storage/DropHistory.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench_support::Clock;
using engine::PlayerPrefs;

// A long-played history: openings of four cases, a box and gifts drawn with the real roll, one save per
// thousand rows, with a sale between openings now and then.
void FillHistory(int rows) {
    const Catalogue& c = DataBaseHandler::All();
    struct Source {
        SimulatorType type;
        const char* id;
    };
    const Source sources[] = {{SimulatorType::Case, "1C"}, {SimulatorType::Case, "2C"},
                              {SimulatorType::Case, "4C"}, {SimulatorType::Case, "7C"},
                              {SimulatorType::Box, "7B"},  {SimulatorType::Gift, ""}};
    std::vector<DropTable> tables;
    for (const Source& s : sources)
        tables.push_back(*ContainerTable(s.type, s.id, c));
    for (int i = 0; i < rows; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) % tables.size();
        Drop d = tables[k].Draw(EngineRollSource::Instance(), false);
        DropHistory::Row row =
            DropHistory::Begin(i % 7 == 6 ? DropHistory::Source::kSell : DropHistory::Source::kOpen);
        if (row.source == DropHistory::Source::kOpen) {
            PendingOpening::Drop drop =
                d.weapon ? PendingOpening::FromWeapon(*d.weapon)
                         : PendingOpening::FromGift(*d.gift, static_cast<int>(d.gift - c.gifts.gifts.data()));
            row.container = DropHistory::ContainerText(sources[k].type, sources[k].id);
            row.result = DropHistory::ItemText(drop.itemType, drop.itemId);
            row.value = drop.value;
            row.knife = drop.knife;
            row.giftIndex = drop.giftIndex;
        } else {
            row.result = "weapon:5";
        }
        DropHistory::Record(row);
        if (i % 1000 == 999) PlayerPrefs::Save();
    }
    PlayerPrefs::Save();
}

class Game {
  public:
    explicit Game(int rows) : start_("iv-stats-bench") {
        if (!start_.ok()) return;
        FillHistory(rows);
        filled_ = DropHistory::Count() == rows;
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        world_->Step(1.0f / 60.0f);
        PanelController::instance->OpenProfilePanel();
        world_->Step(1.0f / 60.0f);
    }
    bool ok() const { return start_.ok() && filled_; }
    engine::World& world() { return *world_; }

  private:
    bench_support::FreshGame start_; // declared first so that the scene goes before the store
    bool filled_ = false;
    std::unique_ptr<engine::World> world_;
};

void Report(benchmark::State& state, const bench_support::Laps& laps, const char* benchmark) {
    bench_support::CompareWith1k(state, benchmark, laps.Report(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 10000, 100000})
        b->Arg(n);
}

// From the tap on the profile's statistics button to the laid-out screen.
void BM_StatsScreenOpen(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    engine::GameObject* panel = game.ok() ? game.world().Find("Canvas/ProfilePanel/StatsPanel") : nullptr;
    if (!panel) {
        state.SkipWithError("cannot start the game with its history on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        panel->SetActive(false);
        game.world().Step(1.0f / 60.0f); // the old rows and bars go at the end of a frame
        auto start = Clock::now();
        panel->SetActive(true);
        game.world().RunLayout();
        laps.Add(state, start);
    }
    Report(state, laps, "BM_StatsScreenOpen");
}
BENCHMARK(BM_StatsScreenOpen)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// From the tap on the profile's history button to the laid-out screen with its first rows. Target: under
// 50 ms at 100,000 rows; the screen reads the matching ids and the rows in view only.
void BM_HistoryScreenOpen(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    engine::GameObject* panel = game.ok() ? game.world().Find("Canvas/ProfilePanel/HistoryPanel") : nullptr;
    if (!panel) {
        state.SkipWithError("cannot start the game with its history on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        panel->SetActive(false);
        game.world().Step(1.0f / 60.0f);
        auto start = Clock::now();
        panel->SetActive(true);
        game.world().RunLayout();
        laps.Add(state, start);
    }
    Report(state, laps, "BM_HistoryScreenOpen");
}
BENCHMARK(BM_HistoryScreenOpen)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A frame of the history list scrolling by a screen and a half: it should not grow with the history.
void BM_HistoryScrollFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    engine::GameObject* panel = game.ok() ? game.world().Find("Canvas/ProfilePanel/HistoryPanel") : nullptr;
    engine::ScrollRect* scroll = nullptr;
    if (panel) {
        panel->SetActive(true);
        game.world().Step(1.0f / 60.0f);
        if (engine::GameObject* list = panel->Find("List")) scroll = list->GetComponent<engine::ScrollRect>();
    }
    if (!scroll) {
        state.SkipWithError("cannot start the game with its history on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    float position = 1.0f;
    for (auto _ : state) {
        position = position <= 0.01f ? 1.0f : position - 0.01f;
        scroll->SetVerticalNormalizedPosition(position);
        auto start = Clock::now();
        game.world().Step(1.0f / 60.0f);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_HistoryScrollFrame");
}
BENCHMARK(BM_HistoryScrollFrame)
    ->Apply(Sizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// The two grouped queries and the figures made of them, without the screen.
void BM_StatsFromHistory(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.ok()) {
        state.SkipWithError("cannot start the game with its history on a temporary folder");
        return;
    }
    bench_support::Laps laps;
    for (auto _ : state) {
        auto start = Clock::now();
        PlayerStats stats = BuildPlayerStats(DropHistory::OpeningGroups(), DropHistory::SinceLastKnife(),
                                             DataBaseHandler::All());
        benchmark::DoNotOptimize(stats);
        laps.Add(state, start);
    }
    Report(state, laps, "BM_StatsFromHistory");
}
BENCHMARK(BM_StatsFromHistory)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
