#include "scene/GameScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/common/ScreenLanguage.h"
#include "game/common/SoundContoller.h"
#include "game/services/AdsController.h"
#include "game/services/GamesServiceAuthenticate.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/RewardedAds.h"
#include "game/ui/PanelController.h"
#include "platform/ServicePump.h"
#include "platform/ads/AdScreen.h"
#include "scene/AdPanel.h"
#include "scene/AgreePanel.h"
#include "scene/BackTargets.h"
#include "scene/BattlePassPanel.h"
#include "scene/BuyPanel.h"
#include "scene/CraftingPanel.h"
#include "scene/CustomWeaponPanel.h"
#include "scene/DailyRewardPanel.h"
#include "scene/DropResultBar.h"
#include "scene/FilterPanel.h"
#include "scene/GiftPanel.h"
#include "scene/GiftTimerWidget.h"
#include "scene/InspectWeapon.h"
#include "scene/InventoryPanel.h"
#include "scene/Layout.h"
#include "scene/MarketItemPanel.h"
#include "scene/MarketPanel.h"
#include "scene/MusicPanel.h"
#include "scene/OpenCasePanel.h"
#include "scene/PresentAdsPanel.h"
#include "scene/PrivacyPolicyPanel.h"
#include "scene/ProfilePanel.h"
#include "scene/PromocodePanel.h"
#include "scene/RankPanel.h"
#include "scene/RatePanel.h"
#include "scene/RewardPanel.h"
#include "scene/SaveNoticeBanner.h"
#include "scene/SettingsPanel.h"
#include "scene/ShopPanel.h"
#include "scene/StatsPanel.h"
#include "scene/Theme.h"
#include "scene/WinPanel.h"

namespace {
using engine::GameObject;

constexpr int kEffectSources = 4;

// The effect pool and, apart from it, the looping music.
void BuildSound(engine::World& world) {
    auto sound = GameObject::Create("SoundContoller");
    for (int i = 0; i < kEffectSources; ++i) {
        auto* source = sound->CreateChild("EffectSource")->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    auto* controller = sound->AddComponent<SoundContoller>();
    controller->_click = engine::AudioClip::Load("Sounds/click");
    controller->_caseOpen = engine::AudioClip::Load("Sounds/caseOpen");
    controller->_scroll = engine::AudioClip::Load("Sounds/scroll");
    controller->_coins = engine::AudioClip::Load("Sounds/coins");

    auto music = GameObject::Create("Music");
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    musicSource->SetClip(engine::AudioClip::Load("Sounds/music"));
    musicSource->SetLoop(true);
    musicSource->SetVolume(0.5f);
    musicSource->playOnAwake = true;
    controller->_musicSource = musicSource;

    world.Add(std::move(music));
    world.Add(std::move(sound));
}

// Wires the hub's panel fields to the canvas children named after them.
void WireHub(PanelController* hub, GameObject* canvas) {
    auto panel = [canvas](const char* name) { return canvas->Find(name); };
    hub->_giftPanel = panel("GiftPanel");
    hub->_openCasePanel = panel("OpenCasePanel");
    hub->_winPanel = panel("WinPanel");
    hub->_inventoryPanel = panel("InventoryPanel");
    hub->_settingsPanel = panel("SettingsPanel");
    hub->_presentAdsPanel = panel("PresentAdsPanel");
    hub->_shopPanel = panel("ShopPanel");
    hub->_promocodePanel = panel("PromocodePanel");
    hub->_agreePanel = panel("AgreePanel");
    hub->_buyPanel = panel("BuyPanel");
    hub->_profilePanel = panel("ProfilePanel");
    hub->_avatarPanel = panel("AvatarPanel");
    hub->_marketPanel = panel("MarketPanel");
    hub->_marketItemPanel = panel("MarketItemPanel");
    hub->_filterPanel = panel("FilterPanel");
    hub->_craftingPanel = panel("CraftingPanel");
    hub->_battlePassPanel = panel("BattlePassPanel");
    hub->_battlePassTasksPanel = panel("BattlePassTasksPanel");
    hub->_customWeaponPanel = panel("CustomWeaponPanel");
    hub->_inspectWeaponPanel = panel("InspectWeapon");
    hub->_rankPanel = panel("RankPanel");
    hub->_musicPanel = panel("MusicPanel");
    hub->_privacyPolicyPanel = panel("PrivacyPolicyPanel");
}
} // namespace

void BuildGameScene(engine::World& world) {
    auto root = engine::Canvas::Create("Canvas");
    GameObject* canvas = root.get();
    auto* hub = canvas->AddComponent<PanelController>();
    // The ad services live on the always-present canvas: started after the agreement, ticked every frame.
    canvas->AddComponent<AdsController>();
    canvas->AddComponent<RewardedAds>();
    canvas->AddComponent<ScreenLanguage>();
    canvas->AddComponent<platform::AdNetworkClock>();
    canvas->AddComponent<GamesServiceAuthenticate>();

    // Panels, in drawing order.
    BuildInventoryPanel(canvas);
    BuildOpenCasePanel(canvas);
    BuildWinPanel(canvas);
    BuildSettingsPanel(canvas);
    BuildMusicPanel(canvas);
    BuildPresentAdsPanel(canvas);
    BuildShopPanel(canvas);
    BuildPromocodePanel(canvas);
    BuildStatsPanel(BuildProfilePanel(canvas));
    BuildAvatarPanel(canvas);
    BuildMarketPanel(canvas);
    BuildMarketItemPanel(canvas);
    BuildFilterPanel(canvas);
    BuildCraftingPanel(canvas);
    BuildBattlePassPanel(canvas);
    BuildBattlePassTasksPanel(canvas);
    // Overlays, drawn over the panels.
    BuildRankPanel(canvas);
    BuildInspectWeapon(canvas);
    BuildCustomWeaponPanel(canvas);
    GameObject* dailyRewardPanel = BuildDailyRewardPanel(canvas);
    BuildBuyPanel(canvas);
    BuildRatePanel(canvas);
    BuildRewardPanel(canvas);
    BuildGiftPanel(canvas);
    BuildAgreePanel(canvas);
    BuildPrivacyPolicyPanel(canvas); // over the agreement and the settings it is opened from
    BuildNicknameModule(canvas);
    BuildLeaderboardPanel(canvas);
    BuildAdPanel(canvas);
    // The gift badge sits on the inventory's top bar, beside the settings button.
    if (GameObject* bar = canvas->Find("InventoryPanel/TopBar"))
        layout::Pin(BuildGiftTimer(bar, dailyRewardPanel), {0, 0.5f}, {200, 160},
                    {theme::kMargin + theme::kIconButtonSize + 16, 0});

    WireHub(hub, canvas);
    // The scene starts with the inventory shown and everything else hidden.
    for (int i = 0; i < canvas->childCount(); ++i) {
        GameObject* child = canvas->GetChild(i);
        child->SetActive(child == hub->_inventoryPanel);
    }

    // The rank-up banner stays active over every screen, and the Pass button carries the prize badge.
    BuildRankUpNotice(canvas);
    AttachRankBadge(canvas->Find("InventoryPanel/NavBar/BattlePassButton"));
    // Over everything the first screen shows: whether progress is kept and what became of an unreadable save.
    BuildSaveNotice(canvas);
    WireBackTargets(canvas);
    WireDropResults(canvas);

    BuildSound(world);
    // The device services' main-thread work and the remote configuration that feeds the promo codes.
    auto services = GameObject::Create("Services");
    services->AddComponent<platform::ServicePump>();
    services->AddComponent<RemoteConfigController>();
    world.Add(std::move(services));
    world.Add(std::move(root));
    BuildMainCamera(world, canvas);
    if (GameObject* camera = world.Find("Main Camera"))
        WireMusicCamera(canvas->Find("MusicPanel"), camera->GetComponent<engine::Camera>());
    engine::EventSystem::Ensure(world);
}
