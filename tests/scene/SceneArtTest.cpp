/*
 * Checks that the pictures and sounds the loaded scene relies on are really there. Collect walks
 * the canvas tree and gathers sprite paths into a set, and the first test looks up those under
 * Sprites/UI/ in Pictures. The second goes through the sound controller's clips and sources.
 */
#include "support/GameSceneFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Image.h"
#include "game/common/SoundContoller.h"
#include "game/ui/LocalizationButton.h"
#include "game/ui/SoundButton.h"

#include <set>

namespace {

using SceneArtTest = GameSceneFixture;

// Both looks of a toggle are taken from its component, because the one not in use at the moment
// may be on no Image. Empty sprites are skipped, and the set drops repeats.
void Collect(const engine::GameObject* go, std::set<std::string>& sprites) {
    auto add = [&](const engine::Sprite& s) {
        if (s) sprites.insert(s.path);
    };
    for (auto* image : go->GetComponents<engine::Image>()) {
        add(image->sprite);
        add(image->overrideSprite);
    }
    for (auto* toggle : go->GetComponents<SoundButton>()) {
        add(toggle->_activeSprite);
        add(toggle->_unActiveSprite);
    }
    for (auto* language : go->GetComponents<LocalizationButton>()) {
        add(language->_activeSprite);
        add(language->_inActiveSprite);
    }
    for (int i = 0; i < go->childCount(); ++i)
        Collect(go->GetChild(i), sprites);
}

TEST_F(SceneArtTest, EveryChromePictureTheSceneNamesIsBaked) {
    std::set<std::string> sprites;
    Collect(Find("Canvas"), sprites);
    int chrome = 0;
    for (const std::string& path : sprites) {
        // rfind with position 0 can match only at the start, so this keeps paths with that prefix.
        if (path.rfind("Sprites/UI/", 0) != 0) continue;
        ++chrome;
        EXPECT_TRUE(engine::Pictures::Exists(path)) << path;
    }
    // Without this, a walk that found nothing would pass, as the loop would have checked no path.
    EXPECT_GT(chrome, 10);
}

TEST_F(SceneArtTest, EverySoundIsLoadedAndTheMusicLoopsOutsideTheEffectPool) {
    SoundContoller* sound = SoundContoller::instance;
    ASSERT_NE(sound, nullptr);
    struct Clip {
        const char* name;
        const engine::AudioClipPtr& clip;
    };
    for (const Clip& c : {Clip{"click", sound->_click}, Clip{"caseOpen", sound->_caseOpen},
                          Clip{"scroll", sound->_scroll}, Clip{"coins", sound->_coins}}) {
        ASSERT_TRUE(c.clip) << c.name;
        EXPECT_GT(c.clip->samples(), 0) << c.name;
    }
    EXPECT_GE(sound->_sources.size(), 2u);
    engine::AudioSource* music = sound->_musicSource.Get();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->clip());
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
    // The music must be neither below the controller nor among its sources, so an effect played on
    // one of those sources cannot cut the music off.
    EXPECT_EQ(music->gameObject()->GetComponentInParent<SoundContoller>(), nullptr);
    for (const auto& s : sound->_sources)
        EXPECT_NE(s.Get(), music);
}

} // namespace
