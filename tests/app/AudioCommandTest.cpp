// The driver's `audio` command: what the player hears, one source a line, as a QA script reads it.
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The newline at the end of the output adds no empty last line, as getline stops there.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines between two echo markers of the script.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
    // Neither marker is included. Without the first the result is empty; without the second it
    // runs to the end of the output.
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : lines) {
        if (l == from)
            in = true;
        else if (l == to)
            break;
        else if (in)
            out.push_back(l);
    }
    return out;
}

// First line starting with the prefix, since rfind from position 0 can match only there, or null.
// The pointer leads into the caller's vector, so that vector must outlive it and not change.
const std::string* LineOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) return &l;
    return nullptr;
}

// A null line counts as not having the part, so a source missing from the output fails the check
// instead of crashing it.
bool Has(const std::string* line, const std::string& part) {
    return line && line->find(part) != std::string::npos;
}

TEST(AudioCommandTest, ShowsTheMusicTheClickOfATapAndTheMusicSwitch) {
    fs::path dir = fs::temp_directory_path() / ("ironvale-audio-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The echo markers cut the output into three stretches with one audio listing each; the
    // answers of the taps fall inside them too and are passed over by prefix.
    std::ofstream(dir / "script.txt") << "echo start\n"
                                         "audio\n"
                                         "echo tapped\n"
                                         "tap Canvas/AgreePanel/Window/AgreeButton\n"
                                         "audio\n"
                                         "echo muted\n"
                                         "tap Canvas/GiftPanel/Window/LaterButton\n"
                                         "tap Canvas/ShopPanel/TopBar/BackButton\n"
                                         "tap Canvas/InventoryPanel/TopBar/SettingsButton\n"
                                         "tap Canvas/SettingsPanel/Card/MusicRow/MusicButton\n"
                                         "audio\n"
                                         "echo end\n";
    GameRun r = RunGameBinary("--headless --data-dir " + (dir / "data").string() + " --seed 1 --script " +
                              (dir / "script.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::vector<std::string> lines = Lines(r.out);

    const std::vector<std::string> start = Section(lines, "start", "tapped");
    const std::string* music = LineOf(start, "Music ");
    // An ASSERT, because the next line dereferences the pointer for its message.
    ASSERT_TRUE(music) << r.out;
    EXPECT_TRUE(Has(music, "clip=music playing=true volume=0.500 mute=false loop=true start=")) << *music;
    // The four effect sources are told apart by index, and none has played yet.
    EXPECT_TRUE(LineOf(start, "SoundContoller/EffectSource[3] clip=- playing=false")) << r.out;

    const std::vector<std::string> tapped = Section(lines, "tapped", "muted");
    bool clicked = false;
    // Whichever effect source got the click counts, so the test does not depend on how sources are
    // picked.
    for (const std::string& l : tapped)
        clicked =
            clicked || (l.rfind("SoundContoller/EffectSource", 0) == 0 && Has(&l, "clip=click playing=true"));
    EXPECT_TRUE(clicked) << r.out;

    const std::vector<std::string> muted = Section(lines, "muted", "end");
    // Muting must leave the music playing at its old volume, with only the mute flag changed.
    EXPECT_TRUE(Has(LineOf(muted, "Music "), "playing=true volume=0.500 mute=true")) << r.out;
    fs::remove_all(dir);
}

} // namespace
