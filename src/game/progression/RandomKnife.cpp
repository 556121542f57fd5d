/*
 * Collects pointers to the catalogue's knives and draws one by index; the pointer refers into the
 * weapon list itself, so it must not outlive it.
 */
#include "game/progression/RandomKnife.h"

#include "engine/core/Random.h"
#include "game/data/DataBaseHandler.h"

#include <vector>

const Weapon* DrawRandomKnife() {
    std::vector<const Weapon*> knives;
    for (const Weapon& w : DataBaseHandler::WeaponDatabase().weapons)
        if (w.isKnife) knives.push_back(&w);
    if (knives.empty()) return nullptr;
    return knives[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(knives.size())))];
}
