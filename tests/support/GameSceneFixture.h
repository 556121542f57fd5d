#pragma once
// The real game scene, headless, on a fresh data folder: the start-up hooks, the real catalogue from
// assets/, a real preference store, the real analytics file, and taps through the event system.
#include "engine/audio/Mixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/Text.h"
#include "game/Startup.h"
#include "game/ui/PanelController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/FileAnalytics.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/links/LinkOpener.h"
#include "platform/notify/Notifications.h"
#include "platform/settings/BuildSettings.h"
#include "scene/GameScene.h"
#include "support/LoggedEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

class GameSceneFixture : public ::testing::Test {
  protected:
    // Set in a derived fixture's constructor to start as a new install (agreement and welcome gift pending).
    // By default the player has accepted the agreement and seen the welcome gift, so the game opens on the
    // inventory with no overlay.
    bool freshInstall = false;

    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataDir_ = fs::temp_directory_path() / ("iv-scene-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        engine::Application::assetsPath = fs::path(IV_SOURCE_DIR) / "assets";
        engine::Application::bakedPath = fs::path(IV_BINARY_DIR) / "baked";
        engine::Application::persistentDataPath = dataDir_;
        platform::BuildSettings::Reload();
        engine::Debug::SetQuiet(true);
        logListener_ = engine::Debug::AddListener(
            [this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
        engine::audio::Mixer::Current().OpenManual();
        engine::Clock::Pin(PinnedNow());
        engine::Random::InitState(1);
        platform::Analytics::Use(std::make_shared<platform::FileAnalytics>(dataDir_));
        platform::LinkOpener::SetLauncher([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        engine::PlayerPrefs::Open(dataDir_);
        if (!freshInstall) {
            engine::PlayerPrefs::SetInt(PanelController::AGREE, 1);
            engine::PlayerPrefs::SetString("Nickname", "");
            engine::PlayerPrefs::Save();
        }
        BeforeLaunch();
        Launch();
    }

    void TearDown() override {
        world_.reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        platform::LinkOpener::SetLauncher({});
        platform::Analytics::Use(nullptr);
        // Each test starts from services that know nothing of the one before.
        platform::RemoteConfig::Use(nullptr);
        platform::Notifications::Use(nullptr);
        platform::AdNetwork::Use(nullptr);
        engine::Clock::UseSystem();
        engine::KeyNavigation::Reset(); // no focus carried into the next test of the same run
        engine::Debug::RemoveListener(logListener_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Runs after the store is open and before the first launch: set preferences a test starts from.
    virtual void BeforeLaunch() {}

    static engine::Clock::TimePoint PinnedNow() {
        engine::Clock::TimePoint at;
        engine::Clock::ParseIso("2026-12-23T10:00:00", at);
        return at;
    }

    // A launch: the five start-up hooks, then the scene in a new world, stepped once so every object starts.
    void Launch() {
        game::RunStartupHooks();
        world_ = std::make_unique<engine::World>();
        BuildGameScene(*world_);
        Step();
    }

    // Quits as the player would (the store is saved and closed) and starts the game again on the same folder;
    // whileClosed runs in between (to damage the folder as a crash or a disk would).
    void Relaunch(const std::function<void()>& whileClosed = {}) {
        world_.reset();
        engine::PlayerPrefs::Close();
        if (whileClosed) whileClosed();
        engine::PlayerPrefs::Open(dataDir_);
        Launch();
    }

    // The game dies here: nothing unsaved survives, and the next start reads the folder as it is.
    void KillAndRestart() {
        world_.reset();
        engine::PlayerPrefs::Open(dataDir_);
        Launch();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_->Step(1.0f / 60.0f);
    }
    // Steps whole frames at 60 per second until the time has passed.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.999f)); }

    engine::World& world() { return *world_; }
    engine::GameObject* Find(const std::string& path) const { return world_->Find(path); }
    PanelController* Hub() const { return PanelController::instance; }
    engine::GameObject* CurrentPanel() const { return Hub() ? Hub()->currentPanel() : nullptr; }
    // The name of the hub's current panel, "" when there is none.
    std::string CurrentPanelName() const { return CurrentPanel() ? CurrentPanel()->name() : ""; }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    // Taps the object as a player would (it must be visible and on top), then steps a frame.
    ::testing::AssertionResult Tap(const std::string& path) {
        engine::GameObject* go = Find(path);
        if (!go) return ::testing::AssertionFailure() << "no object at " << path;
        world_->RunLayout();
        std::string error;
        if (!engine::EventSystem::Ensure(*world_)->Tap(go, error))
            return ::testing::AssertionFailure() << "cannot tap " << path << ": " << error;
        Step();
        return ::testing::AssertionSuccess();
    }

    // A finger that goes down where a tap on the object would, moves by delta (canvas pixels) a step a frame
    // over the frames, and lifts.
    ::testing::AssertionResult Drag(const std::string& path, glm::vec2 delta, int frames = 12) {
        engine::GameObject* go = Find(path);
        if (!go) return ::testing::AssertionFailure() << "no object at " << path;
        world_->RunLayout();
        engine::EventSystem* events = engine::EventSystem::Ensure(*world_);
        glm::vec2 from;
        std::string error;
        if (!events->TapPoint(go, from, error))
            return ::testing::AssertionFailure() << "cannot press " << path << ": " << error;
        events->HandlePointerDown(from);
        for (int i = 1; i <= frames; ++i) {
            events->HandlePointerMove(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        events->HandlePointerUp(from + delta);
        Step();
        return ::testing::AssertionSuccess();
    }

    // The text of the label at the path, or of its "Text" child (a button's caption); "<none>" when neither.
    std::string Label(const std::string& path) const {
        engine::GameObject* go = Find(path);
        if (!go) return "<none>";
        if (auto* text = go->GetComponent<engine::Text>()) return text->text;
        if (engine::GameObject* caption = go->Find("Text"))
            if (auto* text = caption->GetComponent<engine::Text>()) return text->text;
        return "<none>";
    }

    // Every analytics event logged into this test's data folder, in order.
    std::vector<LoggedEvent> Events() const {
        return ReadLoggedEvents(dataDir_ / platform::FileAnalytics::kFileName);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Events())
            names.push_back(e.name);
        return names;
    }
    // The screen names of every screen-view event, in order.
    std::vector<std::string> ScreenViews() const {
        std::vector<std::string> screens;
        for (const auto& e : Events())
            if (e.name == platform::Analytics::kEventScreenView)
                screens.push_back(e.Text(platform::Analytics::kParameterScreenName));
        return screens;
    }
    void ClearEvents() { std::filesystem::remove(dataDir_ / platform::FileAnalytics::kFileName); }

    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    const std::filesystem::path& dataDir() const { return dataDir_; }

    std::vector<std::string> logs;
    std::vector<std::string> openedLinks; // the links handed to the system's browser

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::World> world_;
    int logListener_ = 0;
};
