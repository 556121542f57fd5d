#include "game/ui/ProfileTotals.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include <cmath>

void ProfileTotals::OnEnable() {
    if (engine::Text* opened = _opened.Get())
        opened->text = std::to_string(std::max(0, engine::PlayerPrefs::GetInt("Count", 0)));
    if (engine::Text* earned = _earned.Get()) {
        // A damaged store may hold anything; the profile shows whole coins, never a negative or endless sum.
        float sum = engine::PlayerPrefs::GetFloat("TotalEarned", 0.0f);
        if (!std::isfinite(sum) || sum < 0) sum = 0;
        earned->text = std::to_string(static_cast<long long>(std::min(sum, 9.0e15f)));
    }
}
