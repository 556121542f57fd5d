#pragma once

// What the opening screen opens.
enum class SimulatorType { Case = 1, Box = 2, Gift = 3, Fragment = 4 };
