/*
 * Moves a save between two data folders with --export and --import and checks that the target then
 * shows the same balance and inventory as the source. Shown starts the game on a folder and
 * returns what it prints, so saves are compared by what a player would see and not byte by byte.
 * Refused imports are tried before the good one, while the target still holds its own state to be
 * preserved.
 */
#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the game shows of a data folder: the balance and the inventory.
std::string Shown(const fs::path& data) {
    // The script is written beside the data folder, as "mine.script" next to "mine", so that
    // looking at a folder adds no foreign file to it.
    std::ofstream(data.string() + ".script") << "coins\ninventory\nquit\n";
    GameRun run = RunGameBinary("--headless --data-dir " + data.string() + " --seed 1 --script " +
                                data.string() + ".script");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return run.out;
}

// --export on one machine's folder and --import on a fresh one: the same save; a damaged file exits 2 and
// leaves the folder as it was.
TEST(SaveTransferCommandLineTest, ExportAndImportMoveTheSaveAndARefusedFileExitsTwo) {
    const fs::path base = fs::temp_directory_path() / ("iv-transfer-cli-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path mine = base / "mine", fresh = base / "fresh", file = base / "save.ivsave";
    {
        // The block closes the stream, so the whole script is on disk before the game reads it.
        std::ofstream script(base / "play.txt");
        script << "tap Canvas/AgreePanel/Window/AgreeButton\n"
                  "tap Canvas/GiftPanel/Window/OpenButton\n"
                  "tap Canvas/OpenCasePanel/OpenCaseButton\n"
                  "wait 11\n"
                  "quit\n";
    }
    GameRun play = RunGameBinary("--headless --data-dir " + mine.string() + " --seed 1 --script " +
                                 (base / "play.txt").string());
    ASSERT_EQ(play.exitCode, 0) << play.out;
    const std::string mineShown = Shown(mine);

    GameRun exported = RunGameBinary("--data-dir " + mine.string() + " --export " + file.string());
    EXPECT_EQ(exported.exitCode, 0) << exported.out;
    EXPECT_NE(exported.out.find("exported the save to " + file.string()), std::string::npos) << exported.out;
    // This also starts the game once on the fresh folder, so the import later has to replace
    // existing state and not merely fill an empty place.
    const std::string freshShown = Shown(fresh);
    // If the two saves looked alike, the comparisons below would hold even when an import did
    // nothing.
    ASSERT_NE(freshShown, mineShown);

    // A file cut short is refused before anything is touched.
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Drops the last 40 bytes; binary mode on both streams keeps the rest identical to the
        // export.
        std::ofstream(base / "cut.ivsave", std::ios::binary) << bytes.substr(0, bytes.size() - 40);
    }
    GameRun cut =
        RunGameBinary("--data-dir " + fresh.string() + " --import " + (base / "cut.ivsave").string());
    EXPECT_EQ(cut.exitCode, 2) << cut.out;
    EXPECT_NE(cut.out.find("was not imported: it is cut short"), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("nothing was changed"), std::string::npos) << cut.out;
    EXPECT_EQ(Shown(fresh), freshShown);
    GameRun missing =
        RunGameBinary("--data-dir " + fresh.string() + " --import " + (base / "none.ivsave").string());
    EXPECT_EQ(missing.exitCode, 2) << missing.out;

    GameRun imported = RunGameBinary("--data-dir " + fresh.string() + " --import " + file.string());
    EXPECT_EQ(imported.exitCode, 0) << imported.out;
    EXPECT_EQ(Shown(fresh), mineShown);

    // An option without its file name and two options that exclude each other are both refused
    // with exit code 2.
    EXPECT_EQ(RunGameBinary("--export").exitCode, 2);
    EXPECT_EQ(RunGameBinary("--export a --import b").exitCode, 2);
    fs::remove_all(base);
}

} // namespace
