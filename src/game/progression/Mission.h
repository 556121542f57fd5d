#pragma once
#include "engine/json/JsonFields.h"

#include <string>
#include <vector>

// Which counter measures a mission's progress.
enum class MissionType {
    Case = 0,
    Box = 1,
    Rank = 2,
    Buy = 3,
    Sell = 4,
    Craft = 5,
    Open = 6,
    Ad = 7,
    Gift = 8
};

// The member's name as written in completion markers ("Case", "Open"); empty for a value outside the enum.
const char* MissionTypeName(MissionType type);

// One lifetime or daily mission of the catalogue.
struct Mission {
    int id = 0;
    std::string missionEng;
    std::string missionRus;
    int reward = 0; // stars granted on completion
    MissionType missionType = MissionType::Case;
    std::string typeId;
    int quantity = 0;
    std::string missionUkr; // shown in Ukrainian; when empty, Ukrainian shows missionEng

    IV_JSON_FIELDS(id, missionEng, missionRus, reward, missionType, typeId, quantity, missionUkr)
};

struct MissionDatabase {
    std::vector<Mission> missions;
    IV_JSON_FIELDS(missions)
};
