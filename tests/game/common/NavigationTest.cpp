#include "support/GameSceneFixture.h"

#include "game/common/Navigation.h"

namespace {

using NavigationTest = GameSceneFixture;

// Controllers open screens through the navigation interface alone: it is the running scene's hub, and none
// while no scene runs, so nothing reaches the hub of a scene that is gone.
TEST_F(NavigationTest, IsTheRunningScenesHubAndNoneWhileNoSceneRuns) {
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Navigation::Current(), static_cast<Navigation*>(Hub()));
    Navigation::Current()->OpenMarket();
    EXPECT_EQ(CurrentPanelName(), "MarketPanel");

    Relaunch([] { EXPECT_EQ(Navigation::Current(), nullptr); });
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Navigation::Current(), static_cast<Navigation*>(Hub()));
    Navigation::Current()->OpenInventoryPanel();
    EXPECT_EQ(CurrentPanelName(), "InventoryPanel");
}

} // namespace
