#pragma once

// What the opening screen opens.
enum class SimulatorType { Case = 1, Box = 2, Gift = 3, Fragment = 4 };

// The word that names the type in the texts the game writes ("case", "box", "gift", "fragment").
inline const char* SimulatorWord(SimulatorType type) {
    switch (type) {
    case SimulatorType::Case:
        return "case";
    case SimulatorType::Box:
        return "box";
    case SimulatorType::Gift:
        return "gift";
    case SimulatorType::Fragment:
        return "fragment";
    }
    return "container";
}
