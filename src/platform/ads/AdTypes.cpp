/*
 * Turns ad formats and states into string literals, which callers must not free.
 */
#include "platform/ads/AdTypes.h"

namespace platform {

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
}

const char* AdStateName(AdState state) {
    switch (state) {
    case AdState::Idle:
        return "idle";
    case AdState::Loading:
        return "loading";
    case AdState::Loaded:
        return "loaded";
    case AdState::Showing:
        return "showing";
    case AdState::Retrying:
        return "retrying";
    }
    // Reached only by a value outside the enum, as every state returns above.
    return "idle";
}

} // namespace platform
