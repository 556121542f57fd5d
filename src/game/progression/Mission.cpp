/*
 * Turns a mission type into fixed text through a switch without a default, so compilers that check
 * enum switches can flag an enumerator added without a name.
 */
#include "game/progression/Mission.h"

const char* MissionTypeName(MissionType type) {
    switch (type) {
    case MissionType::Case:
        return "Case";
    case MissionType::Box:
        return "Box";
    case MissionType::Rank:
        return "Rank";
    case MissionType::Buy:
        return "Buy";
    case MissionType::Sell:
        return "Sell";
    case MissionType::Craft:
        return "Craft";
    case MissionType::Open:
        return "Open";
    case MissionType::Ad:
        return "Ad";
    case MissionType::Gift:
        return "Gift";
    }
    return "";
}
