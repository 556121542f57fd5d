#include "BenchSupport.h"
#include "engine/core/Debug.h"
#include "game/data/DataBaseHandler.h"
#include "game/opening/CaseItem.h"
#include "game/opening/DropTable.h"

#include <benchmark/benchmark.h>

namespace {

// Target: the six databases load in under 20 ms.
void BM_CatalogueLoad(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    if (!bench_support::FindAssets()) {
        state.SkipWithError("no assets/Database found");
        return;
    }
    for (auto _ : state) {
        DataBaseHandler::Init();
        benchmark::DoNotOptimize(DataBaseHandler::WeaponDatabase().weapons.data());
    }
    state.counters["weapons"] = static_cast<double>(DataBaseHandler::WeaponDatabase().weapons.size());
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

// Target: over one million cell draws a second on the real catalogue, over every case in turn.
void BM_CellDraws(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    if (!bench_support::FindAssets()) {
        state.SkipWithError("no assets/Database found");
        return;
    }
    DataBaseHandler::Init();
    const Catalogue& c = DataBaseHandler::All();
    std::vector<DropTable> tables;
    for (const Case& cs : c.cases.cases) {
        DropKind kind =
            DropTable::IsFragmentCase(cs.caseId, c.weapons.weapons) ? DropKind::FragmentCase : DropKind::Case;
        tables.push_back(DropTable::ForCase(cs.caseId, kind, c.weapons.weapons, c.rarities.rarities));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        Drop d = tables[i++ % tables.size()].Draw(EngineRollSource::Instance());
        benchmark::DoNotOptimize(d.weapon);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellDraws);

// What one strip cell costs at the tap on Open, preparing the case's roll from the catalogue each time.
void BM_CaseItemInitCase(benchmark::State& state) {
    engine::Debug::SetQuiet(true);
    if (!bench_support::FindAssets()) {
        state.SkipWithError("no assets/Database found");
        return;
    }
    DataBaseHandler::Init();
    auto object = engine::GameObject::Create("caseItem", true);
    CaseItem* cell = object->AddComponent<CaseItem>();
    for (auto _ : state) {
        cell->InitCase("4C", SimulatorType::Case, DataBaseHandler::WeaponDatabase(),
                       DataBaseHandler::RarityDatabase());
        benchmark::DoNotOptimize(cell->Weapon());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaseItemInitCase);

} // namespace
