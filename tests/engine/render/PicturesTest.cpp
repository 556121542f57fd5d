#include "engine/render/Pictures.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Threads.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

class PicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per process: the tests of this fixture run side by side, and each removes its own.
        dir = std::filesystem::temp_directory_path() /
              ("iv_pictures_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Sprites");
        saved = Application::bakedPath;
        Application::bakedPath = dir;
        Pictures::Clear();
        listener = Debug::AddListener([this](LogLevel, const std::string& m) { log.push_back(m); });
    }
    void TearDown() override {
        Debug::RemoveListener(listener);
        Pictures::Clear();
        Application::bakedPath = saved;
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, saved;
    std::vector<std::string> log;
    int listener = 0;
};

TEST_F(PicturesTest, AMissingOrBrokenPictureIsAPlaceholderReportedOnce) {
    std::ofstream(dir / "Sprites" / "broken.png") << "not a png at all";
    for (const char* path : {"Sprites/missing", "Sprites/broken", ""}) {
        // Asks twice on purpose: both calls must give the same object, and the second must not log
        // again. Three paths asked for twice therefore leave three messages.
        auto a = Pictures::Get(path), b = Pictures::Get(path);
        EXPECT_TRUE(a->placeholder) << path;
        EXPECT_EQ(a, b);
        EXPECT_GT(a->width, 0);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("Sprites/missing"), std::string::npos);
    EXPECT_NE(log[1].find("Sprites/broken"), std::string::npos);
}

// Pictures decoded together before a screen first shows them read back as Get alone reads them, and those
// that cannot be read are still reported by Get, once, with a placeholder.
TEST_F(PicturesTest, PreloadedPicturesAreTheOnesGetWouldRead) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        Bitmap img;
        // Width and pixel values both depend on i, so a picture stored under another one's path
        // would be noticed.
        img.width = 5 + i;
        img.height = 3;
        img.rgba.resize(static_cast<std::size_t>(img.width) * 3 * 4);
        for (std::size_t k = 0; k < img.rgba.size(); ++k)
            img.rgba[k] = static_cast<std::uint8_t>(k * 7 + i);
        std::string path = "Sprites/p" + std::to_string(i);
        ASSERT_TRUE(Pictures::WritePng(dir / (path + ".png"), img));
        paths.push_back(path);
    }
    std::ofstream(dir / "Sprites" / "broken.png") << "not a png at all";
    // Adds the awkward inputs: an undecodable file, an absent one, a path already listed and an
    // empty path.
    paths.insert(paths.end(), {"Sprites/broken", "Sprites/missing", "Sprites/p3", ""});
    Pictures::Preload(paths);
    // The streamed message is evaluated just when the check fails, so log.front() is not called on
    // an empty log.
    EXPECT_TRUE(log.empty()) << "preloading logs nothing: " << log.front();
    for (int i = 0; i < 12; ++i) {
        auto got = Pictures::Get(paths[static_cast<std::size_t>(i)]);
        Bitmap direct;
        // Decodes the file again without the cache, as the yardstick for what preloading stored.
        ASSERT_TRUE(Pictures::ReadPng(dir / (paths[static_cast<std::size_t>(i)] + ".png"), direct));
        EXPECT_EQ(got->width, direct.width);
        EXPECT_EQ(got->rgba, direct.rgba) << paths[static_cast<std::size_t>(i)];
    }
    EXPECT_TRUE(Pictures::Get("Sprites/broken")->placeholder);
    EXPECT_TRUE(Pictures::Get("Sprites/missing")->placeholder);
    // One line each for the broken and the missing picture. The empty path was preloaded but never
    // asked for through Get, so it adds none.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PicturesTest, BakedAndRegisteredPicturesReadBack) {
    Bitmap img;
    img.width = 3;
    img.height = 2;
    // Six pixels of four bytes. The last three have low alpha, such as {1, 2, 3, 4}, so
    // multiplying colour by alpha on the way would change the bytes.
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(Pictures::WritePng(dir / "Sprites" / "tiny.png", img));
    EXPECT_TRUE(Pictures::Exists("Sprites/tiny"));
    auto read = Pictures::Get("Sprites/tiny");
    EXPECT_FALSE(read->placeholder);
    EXPECT_EQ(read->rgba, img.rgba);

    auto before = Pictures::generation();
    Pictures::Register("Code/made", img);
    // Registering must raise the generation, which lets a holder of older pictures notice that the
    // set changed.
    EXPECT_GT(Pictures::generation(), before);
    EXPECT_EQ(Pictures::Get("Code/made")->width, 3);
    Bitmap wrong;
    wrong.width = 4;
    wrong.height = 4;
    Pictures::Register("Code/wrong", wrong); // no pixels for its size: refused with a log line
    EXPECT_FALSE(Pictures::Exists("Code/wrong"));
    EXPECT_TRUE(log.back().find("Code/wrong") != std::string::npos);
    // The refusal is the sole message, so writing, reading and registering the good picture logged
    // nothing.
    EXPECT_TRUE(log.size() == 1u);
}

TEST_F(PicturesTest, AWorldSpriteTakesItsSizeFromItsPicture) {
    Bitmap img;
    img.width = 200;
    img.height = 50;
    img.rgba.assign(200 * 50 * 4, 255);
    Pictures::Register("Code/bg", img);
    SpriteRenderer s;
    s.sprite = SpriteAt("Code/bg");
    // At the default of 100 pixels per unit, 200 x 50 pixels make 2 x 0.5 units; at 50 per unit
    // the same picture doubles to 4 x 1. A size that is set wins over both.
    EXPECT_EQ(s.drawSize(), glm::vec2(2.0f, 0.5f));
    s.pixelsPerUnit = 50;
    EXPECT_EQ(s.drawSize(), glm::vec2(4.0f, 1.0f));
    s.size = {3, 3};
    EXPECT_EQ(s.drawSize(), glm::vec2(3, 3));
    s.size = {0, 0};
    s.sprite = SpriteAt("Code/none");
    // With no size set and no picture to measure, the sprite falls back to one unit square.
    EXPECT_EQ(s.drawSize(), glm::vec2(1, 1));
}

// Pictures decoded ahead on a worker thread read back as Get alone reads them, with or without threads (a
// build without them decodes on first use instead); a Get of one still being decoded waits for it, and of
// those decoded ahead and never asked for only the newest few are kept, the rest reported as dropped.
TEST_F(PicturesTest, PicturesDecodedAheadAreTheOnesGetWouldReadAndStayBounded) {
    const int count = static_cast<int>(Pictures::kMaxUnused) + 6;
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        Bitmap img;
        img.width = 3 + i % 5;
        img.height = 2;
        img.rgba.assign(static_cast<std::size_t>(img.width) * 2 * 4, static_cast<std::uint8_t>(i));
        std::string path = "Sprites/a" + std::to_string(i);
        ASSERT_TRUE(Pictures::WritePng(dir / (path + ".png"), img));
        paths.push_back(path);
    }
    paths.push_back("Sprites/missing");
    struct Case {
        const char* name;
        bool threads, lookAhead, decodedAhead;
    };
    for (const Case& c :
         {Case{"with threads and a window", true, true, true}, Case{"headless", true, false, false},
          Case{"without threads", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Pictures::Clear();
        log.clear();
        Threads::SetAvailable(c.threads);
        Pictures::SetLookAhead(c.lookAhead);
        Pictures::Prefetch({paths.front()});
        Pictures::WaitForPrefetch();
        auto first = Pictures::Get(paths.front()); // decoded ahead, or here when nothing decodes ahead
        Pictures::Prefetch(paths);
        Pictures::WaitForPrefetch();
        EXPECT_EQ(Pictures::Peek(paths[count - 1]) != nullptr, c.decodedAhead);
        EXPECT_TRUE(log.empty()) << "decoding ahead logs nothing";
        const std::vector<std::string> dropped = Pictures::TakeDropped();
        const std::vector<std::string> ready = Pictures::TakePrefetched();
        if (c.decodedAhead) {
            // The first was asked for, so it is kept; of the rest the oldest few went.
            ASSERT_EQ(dropped.size(), static_cast<std::size_t>(count - 1) - Pictures::kMaxUnused);
            EXPECT_EQ(dropped.front(), paths[1]);
            EXPECT_EQ(Pictures::Peek(paths[1]), nullptr);
            EXPECT_NE(Pictures::Peek(paths.front()), nullptr);
            EXPECT_EQ(ready.size(), Pictures::kMaxUnused + 1);
        } else {
            EXPECT_TRUE(dropped.empty());
            EXPECT_TRUE(ready.empty());
        }
        for (int i = 0; i < count; i += 7) {
            Bitmap direct;
            ASSERT_TRUE(Pictures::ReadPng(dir / (paths[static_cast<std::size_t>(i)] + ".png"), direct));
            EXPECT_EQ(Pictures::Get(paths[static_cast<std::size_t>(i)])->rgba, direct.rgba) << i;
        }
        EXPECT_EQ(first->rgba, Pictures::Get(paths.front())->rgba);
        EXPECT_TRUE(Pictures::Get("Sprites/missing")->placeholder);
        EXPECT_EQ(log.size(), 1u) << "a picture that cannot be read is reported by Get, once";
    }
    Threads::SetAvailable(true);
    Pictures::SetLookAhead(false);
}

} // namespace
} // namespace engine
