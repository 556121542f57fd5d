#pragma once
#include "engine/core/GameObject.h"
#include "game/ui/LeftButtonType.h"
#include "scene/Theme.h"

// The profile, Canvas/ProfilePanel: the avatar large, the nickname, the rank, the totals and the
// leaderboards.
engine::GameObject* BuildProfilePanel(engine::GameObject* canvas);
// The avatar page, Canvas/AvatarPanel: the chosen avatar large over a grid of every avatar.
engine::GameObject* BuildAvatarPanel(engine::GameObject* canvas);
// The nickname form, Canvas/NicknameModule, an overlay over the current page.
engine::GameObject* BuildNicknameModule(engine::GameObject* canvas);
// The leaderboards, Canvas/LeaderboardPanel, the overlay the games service shows.
engine::GameObject* BuildLeaderboardPanel(engine::GameObject* canvas);
// Where a page's tab column stands: its width, and how far its top and foot keep from the page's edges.
struct LeftTabsPlace {
    static constexpr float kWidth = 150.0f;
    float width = kWidth;
    float top = theme::kTopBarHeight;
    float bottom = 0.0f;
};
// The column of the four main-menu tabs ("LeftPanel") at the left of a page; the page's own tab is off.
engine::GameObject* BuildLeftTabs(engine::GameObject* panel, Common::LeftButtonType page,
                                  LeftTabsPlace place = {});
