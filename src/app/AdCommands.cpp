/*
 * Lets a driver script look at the ad network and act on the ad on screen. Both handlers fetch the
 * current network on each call and keep nothing between calls. A handler fails by filling the
 * error text, and the lines it returns are the answer otherwise.
 */
#include "app/AdCommands.h"

#include "engine/core/DriverCommands.h"
#include "platform/ads/AdNetwork.h"

#include <cmath>

namespace app {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

std::string NetworkState(const platform::AdNetwork& network) {
    if (network.initialized()) return "started";
    if (network.starting()) return "starting";
    return "off";
}

Lines Ads(const Args&, const std::string&, std::string&) {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    Lines out{"network " + NetworkState(network),
              std::string("interstitial ") + platform::AdStateName(network.interstitial().state()),
              std::string("rewarded ") + platform::AdStateName(network.rewarded().state())};
    // This line is there only while an ad shows. Seconds are rounded up, so 0.2 s left reads as 1
    // and 0 means that none are left.
    if (const auto& ad = network.showing()) {
        out.push_back(std::string("on screen ") +
                      (ad->format == platform::AdFormat::Rewarded ? "rewarded" : "interstitial") +
                      " seconds " + std::to_string(static_cast<int>(std::ceil(ad->remaining()))) + " close " +
                      (ad->canClose() ? "yes" : "no") + " earned " + (ad->earned ? "yes" : "no"));
    }
    return out;
}

Lines Ad(const Args& a, const std::string&, std::string& error) {
    platform::AdNetwork& network = platform::AdNetwork::Current();
    if (a.size() != 1 || (a[0] != "finish" && a[0] != "close")) {
        error = "usage: ad finish|close";
        return {};
    }
    const auto& ad = network.showing();
    if (!ad) {
        error = "no ad is on screen";
        return {};
    }
    // Finishing does not wait for the close button; closing does, as checked below.
    if (a[0] == "finish") {
        network.Finish();
        return {"ok"};
    }
    if (!ad->canClose()) {
        // Rounded up as well: with closeAfter 5 and elapsed 3.2 the answer says 2 s to go.
        error = "the close button is not shown yet (" +
                std::to_string(static_cast<int>(std::ceil(ad->closeAfter - ad->elapsed))) + " s to go)";
        return {};
    }
    network.Close();
    return {"ok"};
}

} // namespace

void RegisterAdCommands() {
    engine::DriverCommands::Register({"ads", "ads", Ads});
    engine::DriverCommands::Register({"ad", "ad finish|close", Ad});
}

} // namespace app
