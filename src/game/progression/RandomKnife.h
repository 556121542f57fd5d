#pragma once

struct Weapon;

// One catalogue knife drawn uniformly (catalogue order, an integer draw over the knives); null when the
// catalogue has none.
const Weapon* DrawRandomKnife();
