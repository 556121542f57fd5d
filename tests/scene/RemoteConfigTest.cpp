#include "game/progression/PromocodeModule.h"
#include "platform/analytics/FileRemoteConfig.h"
#include "support/GameSceneFixture.h"

namespace {

// The game's remote configuration served from a file in the test's folder, edited while the game runs.
class RemoteConfigTest : public GameSceneFixture {
  protected:
    void BeforeLaunch() override {
        file_ = dataDir() / "remote.json";
        if (writeAtStart)
            Write(R"({"promocodes":{"promocodes":[{"promo":"FIRST","type":"Coins","count":5}]}})");
        platform::RemoteConfig::Use(std::make_shared<platform::FileRemoteConfig>(file_, dataDir()));
    }
    void Write(const std::string& text) {
        std::ofstream(file_, std::ios::trunc) << text;
        // Every edit must look new to the watcher, however coarse the file system's clock.
        std::filesystem::last_write_time(file_, std::filesystem::file_time_type::clock::now() +
                                                    std::chrono::seconds{++edits_});
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        if (PromocodeModule::promocodes)
            for (const auto& c : PromocodeModule::promocodes->promocodes)
                codes.push_back(c.promo);
        return codes;
    }
    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

    bool writeAtStart = true;
    std::filesystem::path file_;
    int edits_ = 0;
};

TEST_F(RemoteConfigTest, TheCodesArriveAtStartUpAndFollowEditsWhileTheGameRuns) {
    Step(4); // dependency check, fetch and activation each finish on a later frame
    EXPECT_EQ(Count("Remote config values activated."), 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"FIRST"}));

    Write(R"({"promocodes":{"promocodes":[{"promo":"FIRST","type":"Coins","count":5},)"
          R"({"promo":"SECOND","type":"Gift","count":1}]}})");
    Wait(1.5f);
    EXPECT_EQ(Count("Updated keys: promocodes"), 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"FIRST", "SECOND"}));

    // A file that is no document is an error of the update; the codes in use stay.
    Write("{ \"promocodes\": ");
    Wait(1.5f);
    EXPECT_EQ(Count("Error occurred while listening: ConfigUpdateMessageInvalid"), 1);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"FIRST", "SECOND"}));

    // A value that is no promo-code document leaves no code valid, with one line saying so.
    Write(R"({"promocodes":"oops"})");
    Wait(1.5f);
    EXPECT_EQ(Count("Updated keys: promocodes"), 2);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(Count("Promo codes: the \"promocodes\" value is not valid JSON"), 1);
}

class RemoteConfigOfflineTest : public RemoteConfigTest {
  public:
    RemoteConfigOfflineTest() { writeAtStart = false; }
};

TEST_F(RemoteConfigOfflineTest, WithNoConfigurationTheSequenceStillEndsAndNoCodeIsValid) {
    Step(4);
    EXPECT_EQ(Count("Remote config values activated."), 1);
    ASSERT_TRUE(PromocodeModule::promocodes.has_value());
    EXPECT_TRUE(Codes().empty());
    // The file appearing later is an update like any other.
    Write(R"({"promocodes":{"promocodes":[{"promo":"LATE","type":"Gift","count":1}]}})");
    Wait(1.5f);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"LATE"}));
}

} // namespace
