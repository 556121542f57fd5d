// The floors every figure is measured against, and an idle frame of each screen of the real game beside them.
// Floors: a frame of one textured quad over the whole window, and a 10 KB commit of the preference store with
// the store's own settings. Targets, at 1080x1920 offscreen: every screen's frame within 2.5 times the quad
// (`vs_quad`), and the market, crafting, shop and battle-pass frames within 1.3 times the inventory's
// (`vs_inventory`), at any inventory size.
#include "BenchSupport.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "game/data/CatalogueLookup.h"
#include "game/inventory/Item.h"
#include "game/storage/Storage.h"
#include "game/ui/PanelController.h"
#include "scene/GameScene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench_support::Clock;
using engine::PlayerPrefs;

// A frame of one picture over the whole window, at the width of the argument and 16:9 portrait.
void BM_FloorTexturedQuad(benchmark::State& state) {
    engine::render::Window window;
    int width = static_cast<int>(state.range(0));
    std::string error = window.Open({width, width * 16 / 9, "floor bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double median = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        median = bench_support::FloorQuadMillis(window);
        state.SetIterationTime(bench_support::Millis(start) / 1000.0 / 120.0);
    }
    state.counters["median_ms"] = median;
    window.Close();
}
BENCHMARK(BM_FloorTexturedQuad)
    ->Arg(540)
    ->Arg(1080)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The smallest save worth making: one 10 KB value written and committed as the game's store commits.
void BM_FloorCommitOf10Kb(benchmark::State& state) {
    const auto folder = bench_support::MakeFolder("iv-floor-bench");
    engine::Debug::SetQuiet(true);
    if (folder.empty() || !PlayerPrefs::Open(folder)) {
        state.SkipWithError("cannot open a preference store in a temporary folder");
        return;
    }
    std::string value(10 * 1024, 'a');
    bench_support::Laps laps;
    unsigned n = 0;
    for (auto _ : state) {
        ++n;
        value[n % value.size()] = static_cast<char>('a' + n % 26); // a new value, so that it is written
        PlayerPrefs::SetString("Floor", value);
        auto start = Clock::now();
        bool saved = PlayerPrefs::Save();
        laps.Add(state, start);
        if (!saved) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    laps.Report(state);
    PlayerPrefs::Close();
    PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FloorCommitOf10Kb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// Mostly skins, the first after the gift a plain common one, with cases and fragments among them.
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

enum Screen { Inventory, Market, Crafting, Shop, BattlePass };
const char* const kScreenNames[] = {"inventory", "market", "crafting", "shop", "battle pass"};

// An idle frame of one screen: {screen, entries, width}, drawn offscreen at 16:9 portrait. The inventory runs
// first at each size and width, so every other screen prints its share of it.
void BM_ScreenFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const int entries = static_cast<int>(state.range(1)), width = static_cast<int>(state.range(2));
    engine::render::Window window;
    std::string error = window.Open({width, width * 16 / 9, "screen bench", true, false});
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    double quadCpu = 0;
    const double quad = bench_support::FloorQuadMillis(window, &quadCpu);
    {
        bench_support::FreshGame game("iv-screen-bench");
        if (!game.ok()) {
            state.SkipWithError("cannot start the game on a temporary folder");
            return;
        }
        FillInventory(entries);
        PlayerPrefs::Save();
        engine::World world;
        BuildGameScene(world);
        world.Step(1.0f / 60.0f);
        PanelController* hub = PanelController::instance;
        switch (screen) {
        case Inventory:
            hub->OpenInventoryPanel();
            break;
        case Market:
            hub->OpenMarket();
            break;
        case Crafting:
            hub->OpenCraftingPanel(1);
            break;
        case Shop:
            hub->OpenShop();
            break;
        case BattlePass:
            hub->OpenBattlePassPanel();
            break;
        }
        // The opening tweens and the first pictures settle before the frames are timed.
        for (int i = 0; i < 90; ++i) {
            world.Step(1.0f / 60.0f);
            window.DrawFrame(world);
        }
        window.Finish();
        bench_support::Laps laps;
        int frames = 0;
        const double cpuBefore = bench_support::ProcessCpuMillis();
        for (auto _ : state) {
            auto start = Clock::now();
            world.Step(1.0f / 60.0f);
            window.DrawFrame(world);
            window.Finish();
            laps.Add(state, start);
            ++frames;
        }
        // Every thread's processor time per frame, which a loaded machine disturbs less than the wall clock,
        // and the same ratios in it.
        const double cpu = (bench_support::ProcessCpuMillis() - cpuBefore) / std::max(1, frames);
        state.counters["cpu_ms"] = cpu;
        state.counters["cpu_vs_quad"] = quadCpu > 0 ? cpu / quadCpu : 0;
        static std::map<std::pair<int, int>, double> inventoryCpu, at1kCpu;
        if (screen == Inventory) inventoryCpu[{entries, width}] = cpu;
        if (auto it = inventoryCpu.find({entries, width}); it != inventoryCpu.end() && it->second > 0)
            state.counters["cpu_vs_inventory"] = cpu / it->second;
        if (entries == 1000) at1kCpu[{screen, width}] = cpu;
        if (auto it = at1kCpu.find({screen, width}); it != at1kCpu.end() && it->second > 0)
            state.counters["cpu_x1k"] = cpu / it->second;
        const double median = laps.Report(state);
        state.counters["quad_ms"] = quad;
        state.counters["vs_quad"] = quad > 0 ? median / quad : 0;
        static std::map<std::pair<int, int>, double> inventory;
        if (screen == Inventory) inventory[{entries, width}] = median;
        if (auto it = inventory.find({entries, width}); it != inventory.end() && it->second > 0)
            state.counters["vs_inventory"] = median / it->second;
        // The same screen at 1,000 entries, run first: at most 1.2 wanted for crafting at 100,000.
        static std::map<std::pair<int, int>, double> at1k;
        if (entries == 1000) at1k[{screen, width}] = median;
        if (auto it = at1k.find({screen, width}); it != at1k.end() && it->second > 0)
            state.counters["x1k"] = median / it->second;
        state.counters["batches"] = window.lastBatchCount();
        state.SetLabel(kScreenNames[screen]);
    }
    window.Close();
}
BENCHMARK(BM_ScreenFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int w : {540, 1080}) {
            for (int n : {1000, 10000, 100000})
                for (int s : {Inventory, Market, Crafting})
                    b->Args({s, n, w});
            for (int s : {Shop, BattlePass})
                b->Args({s, 1000, w});
        }
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

enum Opened { Inspect, MarketScreen };

// The first time a screen opens in a session against the second, at 1080x1920 offscreen, from the tap to its
// first frame drawn: {0} the inspect screen (where every first case result lands) of the skin of the first
// weapon tile in view on the inventory, tapped from its menu (open for half a second), {1} the market. Each
// iteration is a new session: a new window and GL context, no picture decoded yet, the inventory shown for a
// second before the tap (its idle frames drawn meanwhile). `other_ms` is a first inspect of the next skin in
// view. Target: `first_vs_second` at most 2.
void BM_FirstOpenVsSecond(benchmark::State& state) {
    const auto opened = static_cast<Opened>(state.range(0));
    std::vector<double> first, second, other;
    for (auto _ : state) {
        engine::Pictures::Clear();
        engine::render::Window window;
        std::string error = window.Open({1080, 1920, "first open bench", true, false});
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            bench_support::FreshGame game("iv-first-open-bench");
            if (!game.ok()) {
                state.SkipWithError("cannot start the game on a temporary folder");
                return;
            }
            FillInventory(1000);
            PlayerPrefs::Save();
            engine::World world;
            BuildGameScene(world);
            auto frame = [&] {
                world.Step(1.0f / 60.0f);
                window.DrawFrame(world);
                window.Finish();
            };
            auto frames = [&](int n) {
                for (int i = 0; i < n; ++i)
                    frame();
            };
            frame();
            PanelController* hub = PanelController::instance;
            // The player looks at the inventory for a second before the first tap.
            hub->OpenInventoryPanel();
            const auto started = Clock::now();
            while (bench_support::Millis(started) < 1000.0)
                frame();
            // The skins of the first two weapon tiles in view.
            std::vector<int> inView;
            std::vector<int> entries;
            const char* const kContent = "Canvas/InventoryPanel/ScrollRect/Viewport/Content";
            if (engine::GameObject* content = world.Find(kContent))
                for (int i = 0; i < content->childCount() && inView.size() < 2; ++i)
                    if (Item* tile = content->GetChild(i)->GetComponent<Item>())
                        for (const StorageItem& e : Storage::GetStorage().storageItems)
                            if (e.storageId == tile->StorageId() && e.itemType == ItemType::Weapon) {
                                inView.push_back(std::stoi(e.itemId));
                                entries.push_back(e.storageId);
                            }
            // The grid makes its tiles again after a screen over it closes: each is looked for when tapped.
            auto tileOf = [&](int entry) -> Item* {
                engine::GameObject* content = world.Find(kContent);
                for (int i = 0; content && i < content->childCount(); ++i)
                    if (Item* tile = content->GetChild(i)->GetComponent<Item>();
                        tile && tile->StorageId() == entry)
                        return tile;
                return nullptr;
            };
            if (opened == Inspect && inView.size() < 2) {
                state.SkipWithError("no two weapon tiles in view");
                return;
            }
            auto open = [&](int weaponId, int entry) {
                // The tile's menu is read for half a second before its Inspect is tapped.
                if (Item* tile = entry >= 0 ? tileOf(entry) : nullptr) {
                    tile->OpenMenu();
                    const auto menu = Clock::now();
                    while (bench_support::Millis(menu) < 500.0)
                        frame();
                    if ((tile = tileOf(entry))) tile->CloseMenu();
                }
                auto start = Clock::now();
                if (opened == Inspect)
                    hub->OpenInspectWeapon(*FindWeaponById(weaponId), 0, TypeBack::Inventory, true);
                else
                    hub->OpenMarket();
                frame();
                const double ms = bench_support::Millis(start);
                frames(60);
                if (opened == Inspect)
                    hub->CloseInspectWeapon();
                else
                    hub->OpenInventoryPanel();
                frames(60);
                return ms;
            };
            first.push_back(open(opened == Inspect ? inView[0] : 0, opened == Inspect ? entries[0] : -1));
            second.push_back(open(opened == Inspect ? inView[0] : 0, opened == Inspect ? entries[0] : -1));
            if (opened == Inspect) other.push_back(open(inView[1], entries[1]));
        }
        window.Close();
        state.SetIterationTime(first.back() / 1000.0);
    }
    const double f = bench_support::Percentile(first, 0.5), s = bench_support::Percentile(second, 0.5);
    state.counters["first_ms"] = f;
    state.counters["second_ms"] = s;
    state.counters["first_vs_second"] = s > 0 ? f / s : 0;
    if (opened == Inspect) state.counters["other_ms"] = bench_support::Percentile(other, 0.5);
    state.SetLabel(opened == Inspect ? "inspect" : "market");
}
BENCHMARK(BM_FirstOpenVsSecond)
    ->Arg(Inspect)
    ->Arg(MarketScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
