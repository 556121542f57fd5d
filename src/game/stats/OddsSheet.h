#pragma once
#include "game/data/DataBaseHandler.h"
#include "game/data/SimulatorType.h"
#include "game/opening/DropTable.h"

#include <optional>
#include <string>
#include <vector>

// One possible drop of a container with its exact chance: a StatTrak record is its own row.
struct OddsRow {
    const Weapon* weapon = nullptr;
    const Gift* gift = nullptr;
    const Rarity* tier = nullptr;
    double probability = 0; // 0..1
    double value = 0;       // what it sells for; an unsellable drop is worth 0
    bool statTrak = false;
    std::string name() const;
};

// Everything a container can give, as the opening screen's odds view shows it: the rows in drop order, the
// expected value of one opening and, for a bought container, its price.
struct OddsSheet {
    std::vector<OddsRow> rows;
    double expectedValue = 0;
    std::optional<double> price; // cases and boxes; gifts and fragment trades have none
    double total() const;        // the rows' probabilities summed (1 for a sound container)
};

// The roll the opening screen makes for a container of that type and id (see SimulatorType); nothing when
// the type names no roll.
std::optional<DropTable> ContainerTable(SimulatorType type, const std::string& id,
                                        const Catalogue& catalogue);

// The sheet of that container; empty rows when it can drop nothing.
OddsSheet BuildOddsSheet(SimulatorType type, const std::string& id, const Catalogue& catalogue);
