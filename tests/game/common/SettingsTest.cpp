/*
 * Tests the sound and music switches and the opening pace that Settings reads from PlayerPrefs.
 * Init loads the stored integers into static state, so each case fills the store first and calls
 * Init afterwards. ChangeStateSound flips one switch, stores it at once and raises onSoundChange.
 */
#include "game/common/Settings.h"
#include "support/TempPrefsTest.h"

#include <optional>

using engine::PlayerPrefs;

namespace {

class SettingsTest : public TempPrefsTest {
  protected:
    void TearDown() override {
        // The listener captures a local of the test body, so it has to go before anything can
        // raise the event again.
        Settings::onSoundChange.Unsubscribe(this);
        // Init over an empty store brings the static switches back to their defaults for the tests
        // that follow.
        PlayerPrefs::DeleteAll();
        Settings::Init();
        TempPrefsTest::TearDown();
    }
};

struct FlagCase {
    std::optional<int> stored; // nothing: no key
    bool on;
};

TEST_F(SettingsTest, ASwitchIsOnExactlyWhenItsStoredIntegerIsOne) {
    // Pairing each value with each other one shows that neither key influences the other switch.
    const FlagCase cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const FlagCase& sound : cases) {
        for (const FlagCase& music : cases) {
            PlayerPrefs::DeleteAll();
            if (sound.stored) PlayerPrefs::SetInt("Sound", *sound.stored);
            if (music.stored) PlayerPrefs::SetInt("Music", *music.stored);
            Settings::Init();
            // The -99 only marks a missing key in the failure message.
            EXPECT_EQ(Settings::IsSoundEnable(), sound.on) << "Sound " << sound.stored.value_or(-99);
            EXPECT_EQ(Settings::IsMusicEnable(), music.on) << "Music " << music.stored.value_or(-99);
        }
    }
    // A stored text where an integer belongs reads as missing: on.
    PlayerPrefs::DeleteAll();
    // Parsed as a number, this text would turn the sound off.
    PlayerPrefs::SetString("Sound", "0");
    Settings::Init();
    EXPECT_TRUE(Settings::IsSoundEnable());
}

TEST_F(SettingsTest, FlippingOneSwitchStoresItRaisesOnceAndLeavesTheOther) {
    PlayerPrefs::SetInt("Sound", 2); // counts as off
    Settings::Init();
    int raised = 0;
    Settings::onSoundChange.Subscribe(this, [&] { ++raised; });

    // Flipping acts on the on/off meaning and not on the number: 2 counts as off, so it becomes 1.
    Settings::ChangeStateSound(SoundType::Sound);
    EXPECT_TRUE(Settings::IsSoundEnable());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_TRUE(Settings::IsMusicEnable());
    // The untouched switch is not written, so it stays on by default instead of by a stored value.
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
    EXPECT_EQ(raised, 1);

    Settings::ChangeStateSound(SoundType::Music);
    EXPECT_FALSE(Settings::IsMusicEnable());
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
    EXPECT_TRUE(Settings::IsSoundEnable());
    EXPECT_EQ(raised, 2);

    // Both are on disk at once: opening the store again drops unsaved changes, as a crash would.
    PlayerPrefs::Open(dir_);
    Settings::Init();
    EXPECT_TRUE(Settings::IsSoundEnable());
    EXPECT_FALSE(Settings::IsMusicEnable());
}

} // namespace

namespace {

// The stored integers of the two opening switches, where nothing means no key, and the pace they
// give together.
struct PaceFlags {
    std::optional<int> fast;
    std::optional<int> skip;
    OpeningPace pace;
};

TEST_F(SettingsTest, OpeningPaceIsFullByDefaultAndSkipWinsOverFast) {
    // As with the sound switches only 1 counts as set, so 2 and -1 leave the pace full; unlike
    // them, a missing key means off.
    const PaceFlags cases[] = {
        {std::nullopt, std::nullopt, OpeningPace::Full},
        {1, std::nullopt, OpeningPace::Fast},
        {std::nullopt, 1, OpeningPace::Skip},
        {1, 1, OpeningPace::Skip},
        {0, 0, OpeningPace::Full},
        {2, -1, OpeningPace::Full},
    };
    for (const PaceFlags& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.fast) PlayerPrefs::SetInt(Settings::kFastOpeningKey, *c.fast);
        if (c.skip) PlayerPrefs::SetInt(Settings::kSkipOpeningKey, *c.skip);
        Settings::Init();
        EXPECT_EQ(Settings::Pace(), c.pace)
            << "fast " << c.fast.value_or(-9) << ", skip " << c.skip.value_or(-9);
    }
}

} // namespace
